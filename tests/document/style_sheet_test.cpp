#include "support/base/scratch_folder.hpp"
#include "support/document/document_probe.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace dorlin {
namespace {

using namespace dorlin::testing;

struct slot_case {
    const char* id;
    int slot;
    std::uint32_t value;
};

void expect_slots(document_root& root, std::initializer_list<slot_case> cases)
{
    for (const slot_case& c : cases) {
        element* e = by_id(root, c.id);
        ASSERT_NE(e, nullptr) << c.id;
        EXPECT_EQ(resolved(*e).value(c.slot), c.value) << c.id << " slot " << c.slot;
    }
}

// The one order, lowest first: attributes before style, sheet (by
// specificity, then source order), style, attributes after style, important
// sheet declarations, important style declarations.
TEST(style_sheet, the_cascade_puts_sheets_between_attributes_style_and_importance)
{
    document_root root;
    root.load(fixture("document", "style_cascade.svg").c_str());
    expect_slots(root, {
                           // sheet over an attribute written before style
                           {"order", slot::fill_colour, 0xFF00FF00},
                           // style over the sheet
                           {"order", slot::stroke_colour, 0xFF0000FF},
                           // an attribute after style over the sheet
                           {"order", slot::stroke_width, float_value(7.0f)},
                           // the universal rule reaches every element
                           {"order", slot::stroke_opacity, float_value(0.5f)},
                           // important sheet over style and attributes after it
                           {"important_sheet", slot::fill_colour, 0xFF123456},
                           // important style over important sheet
                           {"important_style", slot::fill_colour, 0xFF0000FF},
                           // rect.s (0,1,1) over a later .s (0,1,0)
                           {"specific", slot::fill_colour, 0xFF0000FF},
                           // equal specificity: the later rule
                           {"later", slot::fill_colour, 0xFF0000FF},
                           // one id (1,0,0) over three classes (0,3,0)
                           {"sp", slot::fill_colour, 0xFF00FF00},
                           // unknown properties are ignored, known ones kept
                           {"junk", slot::fill_colour, 0xFF010203},
                           // an element no rule names keeps its attribute
                           {"plain", slot::fill_colour, 0xFFFF0000},
                       });
    EXPECT_NE(by_id(root, "junk"), nullptr);
    EXPECT_EQ(by_id(root, "renamed"), nullptr);
    // Font parts from a sheet make the same description as from style.
    const int font = resolved(*by_id(root, "weight_style")).index(slot::font);
    EXPECT_NE(font, -1);
    EXPECT_EQ(resolved(*by_id(root, "weight_sheet")).index(slot::font), font);
}

// Without any sheet: an important declaration of style beats an attribute
// written after it; a plain one doesn't.
TEST(style_sheet, an_important_style_declaration_beats_attributes_written_after_it)
{
    document_root root;
    root.load(fixture("document", "style_important.svg").c_str());
    expect_slots(root, {
                           {"kept_rule", slot::fill_colour, 0xFFFF0000},
                           {"important", slot::fill_colour, 0xFF0000FF},
                           {"important", slot::stroke_colour, 0xFF00FF00},
                       });
}

// Properties kept on the element rather than in entries (display, the
// opacity group) follow the same order.
TEST(style_sheet, display_and_opacity_from_a_sheet_follow_the_cascade)
{
    document_root root;
    root.load(fixture("document", "style_fields.svg").c_str());
    auto graphic = [&](const char* id) -> graphic_element& { return dynamic_cast<graphic_element&>(*by_id(root, id)); };
    EXPECT_FALSE(graphic("sheet_hides").display());
    EXPECT_TRUE(graphic("style_shows").display());
    EXPECT_TRUE(graphic("after_shows").display());
    EXPECT_NE(graphic("sheet_fades").opacity(), -1);
    EXPECT_EQ(graphic("style_unfades").opacity(), -1);
}

TEST(style_sheet, selectors_match_through_combinators_and_attributes)
{
    document_root root;
    root.load(fixture("document", "style_selectors.svg").c_str());
    expect_slots(root, {
                           // #outer rect:first-child (1,1,1) over #outer > rect (1,0,1)
                           {"first", slot::fill_colour, 0xFF000011},
                           {"next", slot::fill_colour, 0xFF000010},
                           // a first child deeper down: the descendant rule still wins
                           {"deep", slot::fill_colour, 0xFF000011},
                           {"inner", slot::fill_colour, 0xFF000030},
                           {"far", slot::fill_colour, 0xFF000040},
                           // elements the engine doesn't know still count as parents
                           {"through_unknown", slot::fill_colour, 0xFF000050},
                           {"deep", slot::stroke_on, 1},
                           {"deep", slot::stroke_colour, 0xFF000001},
                           {"deep", slot::stroke_width, float_value(2.0f)},
                           {"deep", slot::fill_opacity, float_value(0.25f)},
                           {"deep", slot::stroke_opacity, float_value(0.25f)},
                           {"deep", slot::stroke_miterlimit, float_value(8.0f)},
                           {"deep", slot::stroke_dashoffset, float_value(3.0f)},
                           {"deep", slot::stroke_linecap, 0},
                           // "beta" is part of a word, not a word of its own
                           {"deep", slot::stroke_linejoin, 2},
                           // a rule with an unknown selector, an at-rule and a
                           // sheet of another type change nothing
                           {"unknown_rule", slot::fill_colour, 0xFF000001},
                       });
}

TEST(style_sheet, a_value_the_engine_cannot_read_ends_the_document)
{
    // The same reader as for the attribute, so the same message.
    document_root as_attribute;
    const std::string expected = load_error(as_attribute, fixture("document", "bad_attribute.svg"));
    ASSERT_FALSE(expected.empty());
    document_root root;
    EXPECT_EQ(load_error(root, fixture("document", "style_bad_value.svg")), expected);
}

// A transform in style that neither CSS nor a transform list reads ends the
// document as the attribute does; one CSS reads loads; in a sheet an
// unreadable one is no declaration; the attribute keeps its own reading,
// in which the "e" of "deg" starts a second argument of rotate.
TEST(style_sheet, a_css_transform_ends_the_document_only_where_no_reading_takes_it)
{
    const struct {
        const char* body;
        const char* error;
    } cases[] = {
        {"<rect style='transform: spin(1turn)'/>", "parse_transfrom: cannot parse expression 'spin(1turn)'"},
        {"<rect style='transform: rotate(45deg) translate(1em, 2px)'/>", ""},
        {"<rect style='transform: rotate(45, 10, 20)'/>", ""},
        {"<style>rect { transform: spin(1turn) }</style><rect/>", ""},
        {"<rect transform='rotate(45deg)'/>", "parse_rotate: Invalid number of arguments"},
    };
    const test::scratch_folder folder;
    for (const auto& c : cases) {
        const std::string path = folder.file("transform.svg");
        std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>" << c.body << "</svg>";
        document_root root;
        EXPECT_EQ(load_error(root, path), c.error) << c.body;
    }
}

// The override replaces the cascade's value whether it is read before or
// after the document it names.
TEST(style_sheet, a_wrapper_override_wins_over_a_sheet)
{
    working_directory here{fixture("document", "")};
    for (const char* wrapper : {"styled_override.xml", "styled_override_after.xml"}) {
        document_root root;
        root.load(wrapper);
        ASSERT_NE(by_id(root, "leaf"), nullptr) << wrapper;
        EXPECT_EQ(resolved(*by_id(root, "leaf")).colour(slot::fill_colour), 0xFFFF0000u) << wrapper;
    }
    document_root plain;
    plain.load("styled_wrapped.svg");
    EXPECT_EQ(resolved(*by_id(plain, "leaf")).colour(slot::fill_colour), 0xFF00FF00u);
}

// A long chain of descendant combinators over a deep tree where it almost
// matches: each ancestor is tried once per part of the selector, so this
// loads at once instead of trying every way to place 100 parts on 120
// ancestors.
TEST(style_sheet, a_hundred_part_selector_over_a_deep_tree_still_decides)
{
    const std::string path = ::testing::TempDir() + "style_deep_selector.svg";
    {
        std::ofstream out(path);
        std::string selector;
        for (int i = 0; i < 100; ++i) selector += ".a ";
        // No element has class c: every placement of the .a parts fails at
        // the top, after which the green rule, written first, stands.
        out << "<svg><style>" << selector << "#leaf { fill: #00ff00 } .c " << selector << "#leaf { fill: #ff0000 }</style>";
        for (int i = 0; i < 120; ++i) out << "<g class=\"a\">";
        out << "<rect id=\"leaf\"/>";
        for (int i = 0; i < 120; ++i) out << "</g>";
        out << "</svg>";
    }
    document_root root;
    root.load(path.c_str());
    EXPECT_EQ(resolved(*by_id(root, "leaf")).colour(slot::fill_colour), 0xFF00FF00u);
    std::remove(path.c_str());
}

// Long runs of siblings: an earlier sibling far back still counts, and one
// that isn't there is not found, for every element of the run.
TEST(style_sheet, a_later_sibling_rule_reaches_the_end_of_a_long_run)
{
    const std::string path = ::testing::TempDir() + "style_long_siblings.svg";
    {
        std::ofstream out(path);
        out << "<svg><style>circle ~ rect { fill: #00ff00 } path ~ rect { stroke: #ff0000 }</style><g>"
               "<rect id=\"before\"/><circle r=\"1\"/>";
        for (int i = 0; i < 60; ++i) out << "<rect id=\"r" << i << "\"/>";
        out << "</g></svg>";
    }
    document_root root;
    root.load(path.c_str());
    EXPECT_EQ(resolved(*by_id(root, "before")).colour(slot::fill_colour), 0xFF000000u);
    for (const char* id : {"r0", "r15", "r16", "r17", "r40", "r59"}) {
        EXPECT_EQ(resolved(*by_id(root, id)).colour(slot::fill_colour), 0xFF00FF00u) << id;
        EXPECT_EQ(resolved(*by_id(root, id)).value(slot::stroke_on), 0u) << id;
    }
    std::remove(path.c_str());
}

} // namespace
} // namespace dorlin
