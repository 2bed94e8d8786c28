/*
 * Loads SVG documents, from fixtures, from files written on the spot and from memory, and checks
 * the tree, the element rows and the resolved attributes they produce. load_error() gives the
 * message that ended a load, or an empty string if it ran through; the tree read up to an error
 * stays in the root and can be searched. walk_trace() writes a visit as tags with numbers, which
 * are the elements' indices. Those follow the order in which elements are first met or referred
 * to, so each test loads into a root of its own. An index of -1 means no reference.
 */
#include "support/compile/walk_probe.hpp"

#include "document/element_table.hpp"
#include "document/elements/structure/use_element.hpp"
#include "support/base/scratch_folder.hpp"

#include <expat.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace dorlin::testing {
namespace {

std::string doc(const char* name) { return fixture("document", name); }

TEST(loader, elements_inside_an_unknown_wrapper_become_children_of_the_nearest_known_ancestor)
{
    document_root root;
    root.load(doc("unknown_wrapper.svg").c_str());
    EXPECT_EQ(walk_trace(root, visit_mode::prepare), "g#1 g#2 g#3");
    EXPECT_EQ(by_id(root, "nested")->parent(), by_id(root, "outer"));
    EXPECT_EQ(by_id(root, "sibling")->parent(), &root);
    EXPECT_EQ(by_id(root, "upper_case"), nullptr); // tags match case-sensitively
    // The last index equals the number of elements in the trace: the unknown wrapper takes no
    // index of its own.
    EXPECT_EQ(root.last_index(), 3);
}

TEST(loader, reads_a_file_whose_size_is_a_whole_number_of_chunks)
{
    ASSERT_EQ(std::filesystem::file_size(doc("exact_1024.svg")), 1024u);
    document_root root;
    root.load(doc("exact_1024.svg").c_str());
    EXPECT_NE(by_id(root, "only"), nullptr);

    // Chunks double from 1 kB: files ending where the second, third and
    // fourth chunk end.
    const dorlin::test::scratch_folder folder(::testing::TempDir());
    // The sums are 1024 + 2048 = 3072, then + 4096 = 7168, then + 8192 = 15360. The last chunk is
    // then exactly full, and the end of the file shows only on the next read.
    for (std::size_t size : {3072u, 7168u, 15360u}) {
        const std::string path = folder.file("exact_" + std::to_string(size) + ".svg");
        std::string text = "<svg>\n  <g id=\"only\"/>\n  <!-- ";
        const std::string end = " -->\n</svg>\n";
        // The comment is padded so that head, filler and tail add up to exactly the wanted size;
        // the length is worked out before the text grows.
        text.append(size - text.size() - end.size(), 'x');
        text += end;
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before its size is checked and it is loaded.
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_EQ(std::filesystem::file_size(path), size);
        document_root r;
        r.load(path.c_str());
        EXPECT_NE(by_id(r, "only"), nullptr) << size;
    }
}

TEST(loader, a_token_of_megabytes_spans_chunks_and_lines_are_still_counted)
{
    // A path of 2 MB on line 2, then an element that is never closed: the
    // error is found past the long token, on the line it is on.
    const dorlin::test::scratch_folder folder(::testing::TempDir());
    const std::string path = folder.file("long_path.svg");
    {
        std::ofstream out(path, std::ios::binary);
        out << "<svg>\n<path id=\"long\" d=\"M0 0";
        for (int i = 0; i < 400000; ++i) out << " L" << i % 100 << " 1";
        out << "\"/>\n<g id=\"after\"/>\n<g>\n</svg>\n";
    }
    ASSERT_GT(std::filesystem::file_size(path), std::size_t(2) << 20);
    document_root root;
    EXPECT_EQ(load_error(root, path), std::string(XML_ErrorString(XML_ERROR_TAG_MISMATCH)) + " at line 5\n");
    EXPECT_NE(by_id(root, "long"), nullptr);
    EXPECT_NE(by_id(root, "after"), nullptr);
}

TEST(loader, a_parse_error_names_the_parser_text_and_line_and_keeps_what_was_read)
{
    document_root root;
    EXPECT_EQ(load_error(root, doc("parse_error_line12.svg")),
              std::string(XML_ErrorString(XML_ERROR_TAG_MISMATCH)) + " at line 12\n");
    EXPECT_NE(by_id(root, "h"), nullptr);
}

TEST(loader, a_missing_file_is_named_in_the_message)
{
    document_root root;
    EXPECT_EQ(load_error(root, doc("absent.svg")), "Couldn't open file " + doc("absent.svg"));
}

TEST(loader, an_attribute_error_ends_the_load_and_keeps_what_was_read)
{
    document_root root;
    EXPECT_EQ(load_error(root, doc("bad_attribute.svg")), "to_length: Bad SVG syntax - attribute has no value");
    // Elements before the bad attribute stay in the tree, and nothing that follows it is added.
    EXPECT_NE(by_id(root, "kept"), nullptr);
    EXPECT_EQ(by_id(root, "never"), nullptr);
    EXPECT_EQ(by_id(root, "after"), nullptr);
}

TEST(loader, nesting_is_bounded)
{
    // Writes one <g> per line, so the line number in an error is also the depth reached. The
    // stream closes when the lambda returns, before the file is loaded.
    auto nested = [](int levels) {
        std::string path = ::testing::TempDir() + "nested_" + std::to_string(levels) + ".svg";
        std::ofstream out(path);
        for (int i = 0; i < levels; ++i) out << "<g>\n";
        for (int i = 0; i < levels; ++i) out << "</g>\n";
        return path;
    };
    document_root deepest_allowed;
    EXPECT_EQ(load_error(deepest_allowed, nested(document_loader::max_depth)), "");
    document_root too_deep;
    EXPECT_EQ(load_error(too_deep, nested(document_loader::max_depth + 1)),
              "load: elements nested too deeply at line 257");
}

TEST(loader, a_forward_reference_leaves_a_placeholder_that_visits_the_element_once)
{
    document_root root;
    root.load(doc("forward_reference.svg").c_str());
    auto* user = dynamic_cast<graphic_element*>(by_id(root, "user"));
    element* late = by_id(root, "late");
    ASSERT_TRUE(user && late);
    // The reference is read before the element and takes index 3 for it at once. When the element
    // itself arrives, its place in the document is 4, and the placeholder standing there shows in
    // the trace as use#4, directly before g#3. Code that needs document order must therefore use
    // document_position() and not the index.
    EXPECT_EQ(user->clip_path(), late->index());
    EXPECT_EQ(late->index(), 3);
    EXPECT_EQ(late->document_position(), 4);

    // The element is met once, through the placeholder at its place; its
    // child once, after it.
    for (visit_mode mode : {visit_mode::prepare, visit_mode::measure, visit_mode::paint})
        EXPECT_EQ(walk_trace(root, mode), "svg#1 g#2 use#4 g#3 g#5 g#6") << "mode " << int(mode);
}

TEST(loader, ids_inside_defs_are_listed_at_once_and_others_on_their_first_reference)
{
    document_root root;
    // The loader is driven by hand and not through root.load(), so that its list of references can
    // still be read after the load.
    document_loader loader(root.paths(), root.attributes(), root.elements());
    root.set_attribute(loader, "id", "~root");
    loader.load(doc("defs_references.svg").c_str());
    auto listed = [&](const char* id) { return loader.references().contains(root.elements().find(id)); };
    EXPECT_TRUE(listed("in_defs"));
    EXPECT_TRUE(listed("referenced"));
    EXPECT_FALSE(listed("unreferenced"));
}

TEST(loader, an_empty_reference_names_nothing)
{
    document_root root;
    root.load(doc("empty_reference.svg").c_str());
    auto* user = dynamic_cast<graphic_element*>(by_id(root, "user"));
    ASSERT_NE(user, nullptr);
    // Not the anonymous element inside defs, whose row has an empty name.
    EXPECT_EQ(user->mask(), -1);
    EXPECT_EQ(user->filter(), -1);
    EXPECT_EQ(user->clip_path(), -1);
}

TEST(loader, a_presentation_attribute_overrides_the_style_written_before_it)
{
    document_root root;
    root.load(doc("style_precedence.svg").c_str());
    struct {
        const char* id;
        int slot;
        std::uint32_t value;
    } cases[] = {
        {"attribute_after", slot::fill_colour, 0xFF0000FF},
        {"attribute_before", slot::fill_colour, 0xFFFF0000},
        {"style_only", slot::stroke_on, 1},
        {"style_only", slot::stroke_colour, 0xFF00FF00},
        {"style_only", slot::stroke_width, float_value(3.0f)},
        {"child_inherits", slot::fill_colour, 0xFFFF0000},
        {"child_overrides", slot::fill_colour, 0xFF0000FF},
    };
    // The slots are compared as raw 32-bit values: colours are packed as alpha, red, green, blue,
    // so 0xFF0000FF is opaque blue, and the stroke width is compared through float_value().
    for (const auto& c : cases) {
        element* e = by_id(root, c.id);
        ASSERT_NE(e, nullptr) << c.id;
        EXPECT_EQ(resolved(*e).value(c.slot), c.value) << c.id << " slot " << c.slot;
    }
    // Font parts, as attributes or in style, make one font description.
    const int font = resolved(*by_id(root, "weight_attribute")).index(slot::font);
    EXPECT_NE(font, -1);
    // Equal descriptions share one index, so both ways of writing the weight must lead to the same
    // number.
    EXPECT_EQ(resolved(*by_id(root, "weight_in_style")).index(slot::font), font);
}

TEST(loader, a_second_element_with_a_taken_id_keeps_an_anonymous_row)
{
    document_root root;
    root.load(doc("duplicate_ids.svg").c_str());
    EXPECT_EQ(walk_trace(root, visit_mode::prepare), "svg#1 defs#2 g#3 g#4 g#5 g#6 g#7");
    // The first element to carry an id keeps the name. The second still gets a row, 4 after 3 and
    // 6 after 5, but with an empty name, so that find() and references written with the id lead to
    // the first.
    EXPECT_EQ(root.elements().find("twin"), 3);
    EXPECT_STREQ(root.elements().entry(4)->name, "");
    EXPECT_EQ(root.elements().find("pair"), 5);
    EXPECT_STREQ(root.elements().entry(6)->name, "");
    auto* user = dynamic_cast<graphic_element*>(by_id(root, "user"));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->filter(), 3);
    EXPECT_EQ(user->mask(), 5);
    EXPECT_EQ(resolved(*by_id(root, "twin")).colour(slot::fill_colour), 0xFFFF0000u);
}

// An id keeps at most 63 characters: a longer one leaves its element an
// anonymous row, and a paint reference is cut to 63 characters.
TEST(loader, an_id_holds_at_most_63_characters)
{
    const std::string kept(63, 'k'), cut(64, 'c');
    const std::string text = "<svg><defs><linearGradient id='" + kept + "'/><linearGradient id='" + cut +
                             "'/></defs><rect id='kept_paint' fill='url(#" + kept +
                             ")'/><rect id='cut_paint' fill='url(#" + cut + ")'/></svg>";
    document_root root;
    root.load_text(nullptr, "ids", "", ".", text.data(), text.size());
    const int gradient = root.elements().find(kept.c_str());
    ASSERT_NE(gradient, -1);
    EXPECT_EQ(root.elements().find(cut.c_str()), -1);
    EXPECT_EQ(resolved(*by_id(root, "kept_paint")).index(slot::fill_server), gradient);
    // The shortened reference has a row under its 63-character name, which is why its index isn't
    // -1. The gradient with the 64-character id isn't found by that id, so the paint doesn't reach
    // it.
    const int cut_reference = root.elements().find(cut.substr(0, 63).c_str());
    EXPECT_NE(cut_reference, -1);
    EXPECT_EQ(resolved(*by_id(root, "cut_paint")).index(slot::fill_server), cut_reference);
}

// A reference without the xlink namespace is read wherever the xlink one
// is, and wins when both are written, whatever their order.
TEST(loader, a_plain_href_is_a_reference_and_wins_over_an_xlink_one)
{
    document_root root;
    root.load(doc("plain_href.svg").c_str());
    const struct {
        const char* use;
        const char* target;
    } cases[] = {
        {"xlink_only", "a"},
        {"plain_only", "b"},
        {"plain_after_xlink", "b"},
        {"plain_before_xlink", "b"},
    };
    for (const auto& c : cases) {
        auto* user = dynamic_cast<use_element*>(by_id(root, c.use));
        ASSERT_NE(user, nullptr) << c.use;
        // References are held as indices, so the target's id is looked up in the element table
        // before comparing.
        EXPECT_EQ(user->reference(), root.elements().find(c.target)) << c.use;
    }
}

TEST(loader, reads_files_written_by_drawing_programs)
{
    document_root root;
    root.load(doc("drawing_program.svg").c_str());
    element* svg = by_id(root, "svg2");
    ASSERT_NE(svg, nullptr);
    EXPECT_EQ(by_id(root, "layer1")->parent(), svg);
    EXPECT_EQ(by_id(root, "g3761")->parent(), by_id(root, "layer1"));
    // svg: is bound to the SVG namespace: svg:g is a group.
    ASSERT_NE(by_id(root, "prefixed"), nullptr);
    EXPECT_EQ(by_id(root, "prefixed")->parent(), by_id(root, "g3761"));
    // An element that the loader doesn't know leaves no entry under its id.
    EXPECT_EQ(by_id(root, "base"), nullptr);

    auto* group = dynamic_cast<graphic_element*>(by_id(root, "g3761"));
    ASSERT_NE(group, nullptr);
    EXPECT_DOUBLE_EQ(group->transform().sx, 0.8);
    EXPECT_DOUBLE_EQ(group->transform().tx, 12.5);
    attribute_record style = resolved(*group);
    EXPECT_EQ(style.colour(slot::fill_colour), 0xFFFF6600u);
    EXPECT_FLOAT_EQ(style.number(slot::fill_opacity), 0.75f);
    EXPECT_FLOAT_EQ(style.number(slot::stroke_width), 2.5f);
    EXPECT_EQ(style.code(slot::stroke_linecap), 0);
    EXPECT_EQ(style.code(slot::stroke_linejoin), 0);
    EXPECT_EQ(style.index(slot::stroke_dasharray), -1);
    EXPECT_FALSE(resolved(*by_id(root, "g3763")).flag(slot::fill_on));
    EXPECT_FALSE(dynamic_cast<graphic_element*>(by_id(root, "layer2"))->display());

    auto* outer = dynamic_cast<svg_element*>(svg);
    ASSERT_NE(outer, nullptr);
    // A width of 210 mm at 90 pixels to the inch of 25.4 mm gives about 744.09 pixels.
    EXPECT_NEAR(outer->width(), 210 / 25.4 * 90, 1e-3);
    EXPECT_EQ(outer->height(), 0.0); // a percentage size counts as not given
}

} // namespace
} // namespace dorlin::testing
