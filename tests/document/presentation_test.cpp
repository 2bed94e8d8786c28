/*
 * Feeds presentation properties to a document_loader and compares the slot and value pairs they
 * leave in the root's attribute table. Two tests run tables of property, value and expected
 * entries through expect_entries, which sets up a new attribute_bench for each row. The others
 * look at what entries alone don't show: a parse that throws halfway, dash lists and opacity
 * elements that the loader makes as separate elements, and the defaults of an attribute_record,
 * which needs no loader. An entry that refers to an element holds its row, so those tests go back
 * through root.elements() to reach it.
 */
#include "support/document/document_probe.hpp"

#include "document/attribute_table.hpp"
#include "document/elements/shapes/dash_element.hpp"
#include "document/elements/structure/group_element.hpp"
#include "document/elements/structure/opacity_element.hpp"

#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <vector>

namespace dorlin::testing {
namespace {

using entries = std::vector<std::pair<int, std::uint32_t>>;

// A loader over empty tables and one element that takes attributes.
struct attribute_bench {
    document_root root;
    // Takes the tables of root, so root has to be declared first: members are built in the order
    // of their declaration.
    document_loader loader{root.paths(), root.attributes(), root.elements()};
    // Not registered with the loader, so it takes up no row, and the first element a property
    // creates gets row 0.
    group_element target{nullptr, 1};

    entries own() const { return run_of(target); }
    entries run_of(const element& e) const
    {
        entries out;
        // An element's entries are one unbroken run of rows, both ends included; a first row of -1
        // means it has none. Order and repeated slots survive, so comparisons are sensitive to
        // both.
        for (int i = e.first_attribute(); i != -1 && i <= e.last_attribute(); ++i) {
            const attribute_entry* a = root.attributes().at(i);
            out.emplace_back(a->slot, a->value);
        }
        return out;
    }
};

// Entries store numbers as 32-bit words, so expected floats are converted to that form and
// compared exactly, without a tolerance.
std::uint32_t f(float v) { return float_value(v); }

// A property's value and the entries it must leave, read on an element of
// its own.
struct entry_case {
    const char* name;
    const char* value;
    // Listed in the order they are written. An empty list means the property is known but its
    // value leaves nothing behind.
    entries expected;
};

void expect_entries(std::span<const entry_case> cases)
{
    for (const entry_case& c : cases) {
        // A new bench per case keeps earlier entries and rows out of the result; row 0 in the
        // url() cases depends on it.
        attribute_bench bench;
        // The result says whether the name is a presentation property, not whether its value was
        // usable: fill-rule=EvenOdd returns true and writes nothing.
        EXPECT_TRUE(bench.loader.parse_presentation(bench.target, c.name, c.value));
        EXPECT_EQ(bench.own(), c.expected) << c.name << "=" << c.value;
    }
}

TEST(presentation, attributes_become_slot_entries)
{
    // A plain colour writes three entries: paint on, kind 1, then the colour, whose alpha is in
    // the top byte, so 0.5 becomes 0x80. With a server reference the kind is 2, or 4 with a
    // fallback colour and 5 with currentColor as fallback; a fallback of none leaves 2. For font
    // sizes em counts from 72 and ex is half of that, so 1.5ex is 54. Blanks around a keyword are
    // ignored but its case isn't: Medium writes nothing. An opacity of 2 is stored as it stands.
    const entry_case cases[] = {
        {"fill", "none", {{1, 0}}},
        {"fill", "#ff0000", {{1, 1}, {2, 1}, {3, 0xFFFF0000}}},
        {"fill", "  red", {{1, 1}, {2, 1}, {3, 0xFFFF0000}}},
        {"stroke", "#00ff00", {{6, 1}, {7, 1}, {8, 0xFF00FF00}}},
        // The server reference is the first row made; a fallback after it
        // is kept for a reference that finds no server.
        {"fill", "url(#paint)", {{1, 1}, {21, 0}, {2, 2}}},
        {"stroke", "url( #paint ) red", {{6, 1}, {22, 0}, {8, 0xFFFF0000}, {7, 4}}},
        {"fill", "url(#paint) currentColor", {{1, 1}, {21, 0}, {2, 5}}},
        {"fill", "url(#paint) none", {{1, 1}, {21, 0}, {2, 2}}},
        {"fill", "currentColor", {{1, 1}, {2, 3}}},
        {"fill", "rgba(255,0,0,0.5)", {{1, 1}, {2, 1}, {3, 0x80FF0000}}},
        {"color", "#00ff00", {{23, 0xFF00FF00}}},
        {"color", "currentColor", {}},
        {"fill", "inherit", {}},
        {"stroke", " inherit ", {}},
        {"fill-opacity", "2", {{4, f(2.0f)}}},
        {"fill-rule", "evenodd", {{5, 1}}},
        {"fill-rule", "EvenOdd", {}},
        {"stroke-opacity", "0.25", {{9, f(0.25f)}}},
        {"stroke-width", "2.5", {{10, f(2.5f)}}},
        {"stroke-linecap", "square", {{11, 1}}},
        {"stroke-linecap", "bevel", {}},
        {"stroke-linejoin", "bevel", {{12, 3}}},
        {"stroke-miterlimit", "inherit", {}},
        {"fill-opacity", "inherit", {}},
        {"stroke-dashoffset", "-4", {{15, f(-4.0f)}}},
        {"font-size", "12", {{17, f(12.0f)}}},
        // Keywords name sizes; with no parent, the relative ones and em
        // and ex step from the initial 72.
        {"font-size", "xx-small", {{17, f(9.0f)}}},
        {"font-size", "x-small", {{17, f(10.0f)}}},
        {"font-size", "small", {{17, f(13.0f)}}},
        {"font-size", "medium", {{17, f(16.0f)}}},
        {"font-size", "large ", {{17, f(18.0f)}}},
        {"font-size", "x-large", {{17, f(24.0f)}}},
        {"font-size", "xx-large", {{17, f(32.0f)}}},
        {"font-size", "xxx-large", {{17, f(48.0f)}}},
        {"font-size", " larger", {{17, f(float(72.0 * 1.2))}}},
        {"font-size", "smaller", {{17, f(float(72.0 / 1.2))}}},
        {"font-size", "2em", {{17, f(144.0f)}}},
        {"font-size", "1.5ex", {{17, f(54.0f)}}},
        {"font-size", "50%", {{17, f(36.0f)}}},
        {"font-size", "Medium", {}},
        {"font-size", "xxxx-large", {}},
        {"stroke-width", "inherit", {}},
        {"writing-mode", "tb-rl", {{18, 3}}},
        {"writing-mode", "inherit", {}},
        {"text-anchor", "middle", {{19, f(0.5f)}}},
        {"kerning", "auto", {{20, f(-1.0f)}}},
        {"kerning", "2", {{20, f(2.0f)}}},
        // The first and last names in byte order, and names that begin
        // another name.
        {"baseline-shift", "sub", {{31, 2}, {32, f(0.0f)}}},
        {"xml:space", "preserve", {{24, 1}}},
        {"marker", "none", {{34, 0xFFFFFFFF}, {35, 0xFFFFFFFF}, {36, 0xFFFFFFFF}}},
        {"marker-end", "none", {{36, 0xFFFFFFFF}}},
        {"color-interpolation-filters", "linearRGB", {{262, 1}}},
        {"font-kerning", "none", {{29, 1}}},
        {"clip-rule", "evenodd", {{0, 1}}},
        {"letter-spacing", "3", {{25, f(3.0f)}}},
        {"word-spacing", "normal", {{26, f(0.0f)}}},
        {"visibility", "collapse", {{33, 1}}},
        {"direction", "rtl", {{27, 1}}},
        {"dominant-baseline", "central", {{38, 2}}},
        {"dominant-baseline", "middle", {{38, 1}}},
        {"dominant-baseline", "auto", {{38, 0}}},
        {"dominant-baseline", "hanging", {{38, 5}}},
        {"dominant-baseline", "text-before-edge", {{38, 7}}},
        {"dominant-baseline", "text-bottom", {{38, 8}}},
        {"dominant-baseline", "use-script", {{38, 9}}},
        {"dominant-baseline", "no-change", {}},
        {"dominant-baseline", "reset-size", {}},
        {"dominant-baseline", "before-edge", {}},
        {"alignment-baseline", "baseline", {{41, 0}}},
        {"alignment-baseline", "before-edge", {{41, 7}}},
        {"alignment-baseline", "after-edge", {{41, 8}}},
        {"alignment-baseline", "mathematical", {{41, 6}}},
        {"alignment-baseline", "use-script", {}},
        {"unicode-bidi", "isolate", {{28, 3}}},
        {"text-decoration", "underline line-through", {{30, 5}}},
        {"font-variant", "all-small-caps", {{39, 2}}},
        {"font-variant", "unicase", {{39, 5}}},
        {"font-variant-caps", "petite-caps", {{39, 3}}},
        {"font-variant-caps", "titling-caps", {{39, 6}}},
        {"font-variant-caps", "petite", {}},
    };
    expect_entries(cases);
    attribute_bench bench;
    // Opacity isn't an entry; make_opacity_element handles it. Property names are case-sensitive,
    // so Fill is unknown.
    EXPECT_FALSE(bench.loader.parse_presentation(bench.target, "opacity", "0.5"));
    EXPECT_FALSE(bench.loader.parse_presentation(bench.target, "Fill", "red"));
    // Beginnings and extensions of real names, which a lookup that compares only part of the name
    // would accept.
    for (const char* other : {"", "a", "fil", "fill-", "markers", "stroke-dash", "xml:spaces", "zoom"})
        EXPECT_FALSE(bench.loader.parse_presentation(bench.target, other, "1")) << other;
    EXPECT_EQ(bench.own(), entries{});
}

// The decoration shorthand packs its lines (underline 1, overline 2,
// line-through 4), its style (solid 0, double 1, dotted 2, dashed 3, wavy 4)
// three bits up and its paint (the element's 0, a colour 1, currentColor 2)
// six bits up into one entry, a colour of its own in an entry before it;
// each longhand writes its own part. A value none of them reads writes
// nothing, and ends no document.
TEST(presentation, decorations_read_lines_a_style_and_a_colour_in_any_order)
{
    // For example, line-through double with a colour is 4 + 8 + 64 = 76, with the colour itself in
    // slot 266, which text-decoration-color uses as well. A second colour, a second style or an
    // unknown word discards the whole value, including the parts already read. The value none does
    // write an entry, of 0.
    const entry_case cases[] = {
        {"text-decoration", "underline red", {{266, 0xFFFF0000}, {30, 1 | 1 << 6}}},
        {"text-decoration", "wavy overline", {{30, 2 | 4 << 3}}},
        {"text-decoration", "rgb(0, 0, 255) line-through double", {{266, 0xFF0000FF}, {30, 4 | 1 << 3 | 1 << 6}}},
        {"text-decoration", "underline currentColor dotted", {{30, 1 | 2 << 3 | 2 << 6}}},
        {"text-decoration", "line-through dashed", {{30, 4 | 3 << 3}}},
        {"text-decoration", "overline solid underline", {{30, 3}}},
        {"text-decoration", "none", {{30, 0}}},
        {"text-decoration", "underline red blue", {}},
        {"text-decoration", "underline wavy dotted", {}},
        {"text-decoration", "underline nosuchcolour", {}},
        {"text-decoration", "underline 2px", {}},
        {"text-decoration-line", "overline line-through", {{263, 6}}},
        {"text-decoration-line", "none", {{263, 0}}},
        {"text-decoration-line", "overline red", {}},
        {"text-decoration-style", "double", {{264, 1}}},
        {"text-decoration-style", "wavy", {{264, 4}}},
        {"text-decoration-style", "zigzag", {}},
        {"text-decoration-color", " #00f ", {{266, 0xFF0000FF}, {265, 1}}},
        {"text-decoration-color", "currentColor", {{265, 2}}},
        {"text-decoration-color", "nosuchcolour", {}},
        {"text-decoration-color", "red blue", {}},
    };
    expect_entries(cases);
}

TEST(presentation, an_invalid_colour_fails_after_switching_the_paint_on)
{
    attribute_bench bench;
    try {
        bench.loader.parse_presentation(bench.target, "fill", "nosuchcolour");
        FAIL() << "no error";
    } catch (const document_error& e) {
        EXPECT_STREQ(e.msg(), "parse_color: Invalid color name 'nosuchcolour'");
    }
    // The on and kind entries are written before the colour is read and aren't taken back when it
    // throws, unlike a bad text-decoration, which writes nothing.
    EXPECT_EQ(bench.own(), (entries{{1, 1}, {2, 1}}));
}

TEST(presentation, equal_dash_lists_share_one_element_whose_odd_list_is_repeated)
{
    attribute_bench bench;
    // Each list goes on a group of its own, registered with an empty id, so that the runs can be
    // compared once all the lists are parsed.
    auto dashes = [&](const char* value) {
        group_element* e = new group_element(nullptr, 1);
        bench.loader.register_id(*e, "", false, false);
        bench.loader.parse_presentation(*e, "stroke-dasharray", value);
        return e;
    };
    element* spaced = dashes("5, 3");
    element* tight = dashes("5,3");
    element* blank_separated = dashes(" 5  3 ");
    element* odd = dashes("5,3,2");
    element* none = dashes("none");
    element* huge = dashes(std::string(300, '1').c_str());
    // Too long for a row's name: found again by the element's own key.
    std::string long_list = "1";
    // Makes 41 ones, 81 characters in all.
    for (int i = 0; i < 40; ++i) long_list += ",1";
    element* long_first = dashes(long_list.c_str());
    element* long_again = dashes(long_list.c_str());

    // The single entry holds the row of the dash element. Equal runs therefore mean the very same
    // element, however the list was separated.
    const entries a = bench.run_of(*spaced);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a, bench.run_of(*tight));
    EXPECT_EQ(a, bench.run_of(*blank_separated));
    auto* list = dynamic_cast<dash_element*>(bench.root.elements().at(int(a[0].second)));
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->name(), "ext:dash");
    // Each length is an entry in slot 256, so one slot may occur many times in a run and the order
    // of the entries is the pattern.
    EXPECT_EQ(bench.run_of(*list), (entries{{256, f(5)}, {256, f(3)}}));

    auto* repeated = dynamic_cast<dash_element*>(bench.root.elements().at(int(bench.run_of(*odd)[0].second)));
    ASSERT_NE(repeated, nullptr);
    // Three lengths can't alternate between dash and gap evenly, so 5,3,2 is stored twice over, as
    // six.
    EXPECT_EQ(bench.run_of(*repeated), (entries{{256, f(5)}, {256, f(3)}, {256, f(2)}, {256, f(5)}, {256, f(3)}, {256, f(2)}}));

    // "none" keeps an inherited list; an overlong list is ignored.
    EXPECT_EQ(bench.run_of(*none), entries{});
    EXPECT_EQ(bench.run_of(*huge), entries{});
    EXPECT_EQ(bench.run_of(*long_first), bench.run_of(*long_again));
}

TEST(presentation, a_dash_list_equal_to_an_id_gets_a_list_of_its_own)
{
    attribute_bench bench;
    group_element* named = new group_element(nullptr, 1);
    // The group's id is the same text as the dash list below, so a search by that text alone would
    // come upon the group.
    bench.loader.register_id(*named, "4", false, false);
    // Gives the group an entry of its own, which would be read as a dash length if the group were
    // taken for the list.
    bench.loader.add_attribute(*named, slot::fill_colour, 0xFFFF0000u);
    bench.loader.parse_presentation(bench.target, "stroke-dasharray", "4");

    const entries own = bench.own();
    ASSERT_EQ(own.size(), 1u);
    auto* list = dynamic_cast<dash_element*>(bench.root.elements().at(int(own[0].second)));
    ASSERT_NE(list, nullptr); // not the group, whose entries are no lengths
    // A single length is an odd list too, so 4 becomes 4, 4.
    EXPECT_EQ(bench.run_of(*list), (entries{{256, f(4)}, {256, f(4)}}));
}

TEST(presentation, opacity_below_one_makes_an_opacity_element)
{
    struct {
        double opacity;
        // The opacity scaled to 0 to 255 and rounded: 0.5 gives 127.5 and so 128, while 0.999
        // gives 254.7, which rounds to 255 and counts as opaque. Values below 0 are held at 0.
        int cover; // -1: opaque, no element
    } cases[] = {{1.0, -1}, {1.5, -1}, {0.5, 128}, {0.0, 0}, {-1.0, 0}, {0.999, -1}};
    for (const auto& c : cases) {
        attribute_bench bench;
        // Returns the row of the new element, or -1 when none is needed.
        int row = bench.loader.make_opacity_element(bench.target, 2, c.opacity);
        if (c.cover == -1) {
            EXPECT_EQ(row, -1) << c.opacity;
            continue;
        }
        auto* made = dynamic_cast<opacity_element*>(bench.root.elements().at(row));
        ASSERT_NE(made, nullptr) << c.opacity;
        EXPECT_EQ(int(made->cover()), c.cover);
        EXPECT_EQ(made->parent(), &bench.target);
        EXPECT_EQ(made->depth(), 2);
        EXPECT_FALSE(made->ready());
        EXPECT_EQ(bench.loader.current(), nullptr); // made on the side
    }
}

TEST(presentation, a_record_starts_at_the_defaults)
{
    const attribute_record r;
    struct {
        int slot;
        std::uint32_t value;
    } cases[] = {
        {slot::fill_on, 1},           {slot::fill_kind, 1},         {slot::fill_colour, 0xFF000000},
        {slot::fill_opacity, f(1)},   {slot::fill_rule, 0},         {slot::stroke_on, 0},
        {slot::stroke_kind, 1},       {slot::stroke_colour, 0xFF000000}, {slot::stroke_opacity, f(1)},
        {slot::stroke_width, f(1)},   {slot::stroke_linecap, 2},    {slot::stroke_linejoin, 2},
        {slot::stroke_miterlimit, f(4)}, {slot::stroke_dasharray, 0xFFFFFFFF}, {slot::stroke_dashoffset, f(0)},
        {slot::font, 0xFFFFFFFF},     {slot::font_size, f(72)},     {slot::writing_mode, 1},
        {slot::text_anchor, f(0)},    {slot::kerning, f(-1)},       {slot::fill_server, 0xFFFFFFFF},
        {slot::stroke_server, 0xFFFFFFFF}, {slot::dominant_baseline, 0},
    };
    for (const auto& c : cases) {
        // Checked apart from the value because several defaults are 0: a slot can be set and still
        // hold 0.
        EXPECT_TRUE(r.present(c.slot)) << c.slot;
        EXPECT_EQ(r.value(c.slot), c.value) << c.slot;
    }
    attribute_record s;
    // Valid slots end one below record_size, so this write and the next fall just outside the
    // range on either side. They must be ignored, and asking for such a slot answers that it isn't
    // present.
    s.set(slot::record_size, 7);
    s.set(-1, 7);
    EXPECT_FALSE(s.present(slot::record_size));
}

} // namespace
} // namespace dorlin::testing
