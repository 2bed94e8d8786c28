/*
 * Loads wrapper documents, XML files whose tex:src elements read further documents and whose
 * overrides change elements by id, and checks the element table and attributes that result. Tests
 * built on the wrapper fixture load by bare file name into a fresh document_root, then look
 * elements up by id and compare their resolved values. The last test writes its own chain of files
 * to find the limit on nested documents.
 */
#include "support/document/document_probe.hpp"

#include "compile/element_bounds.hpp"
#include "compile/paint_placement.hpp"
#include "document/override_element.hpp"
#include "document/source_element.hpp"
#include "document/elements/paint/linear_gradient_element.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace dorlin::testing {
namespace {

// Throws instead of returning null, so a missing id or an element of another kind ends the test
// with the id in its message, and callers can use the reference directly.
graphic_element& graphic(document_root& root, const char* id)
{
    auto* g = dynamic_cast<graphic_element*>(by_id(root, id));
    if (!g) throw std::runtime_error(std::string("no graphic element ") + id);
    return *g;
}

class wrapper : public ::testing::Test {
protected:
    // Declared before root because members are constructed in order and destroyed in reverse: the
    // directory is in place for as long as the document exists.
    working_directory here{fixture("document", "")};
    document_root root;
};

TEST_F(wrapper, a_source_reads_its_document_as_its_children)
{
    root.load("wrapper.xml");
    element* source = root.elements().at(1);
    ASSERT_NE(source, nullptr);
    EXPECT_STREQ(source->name(), "tex:src");
    element* svg = root.elements().at(2);
    EXPECT_STREQ(svg->name(), "svg");
    EXPECT_EQ(svg->parent(), source);
    // The last index marks the end of a subtree, so the source must reach as far as the last
    // element of the document it read.
    EXPECT_EQ(source->last_index(), by_id(root, "other")->index());
}

TEST_F(wrapper, an_override_changes_the_entries_its_target_and_subtree_set_themselves)
{
    root.load("wrapper.xml");
    struct {
        const char* id;
        int slot;
        // Raw 32 bits, so that colours and numbers fit one table; float_value brings the width
        // into that form. 0xFFFFFF00 is yellow, and the blue of "other" shows that an element
        // outside the target stays as it was.
        std::uint32_t value;
    } cases[] = {
        {"leaf", slot::fill_colour, 0xFFFF0000},
        {"own_fill", slot::fill_colour, 0xFFFF0000},
        {"inherits", slot::fill_colour, 0xFFFF0000},
        {"stroked", slot::fill_colour, 0xFFFF0000},
        {"stroked", slot::stroke_colour, 0xFFFFFF00},
        {"other", slot::fill_colour, 0xFF0000FF},
        // An override adds no entries: other never set a stroke width.
        {"other", slot::stroke_width, float_value(1.0f)},
    };
    for (const auto& c : cases) EXPECT_EQ(resolved(*by_id(root, c.id)).value(c.slot), c.value) << c.id;
}

TEST_F(wrapper, an_override_inside_a_propagated_subtree_keeps_its_own_values)
{
    root.load("grouped_wrapper.xml");
    // The two fills must differ, red here and yellow below: values handed down through the group
    // may not run over those an override inside it has set.
    EXPECT_EQ(resolved(*by_id(root, "leaf")).value(slot::fill_colour), 0xFFFF0000u);
    EXPECT_EQ(resolved(*by_id(root, "other")).value(slot::fill_colour), 0xFFFFFF00u);
}

// The override names a stop before the stop is read, so the stop stands
// elsewhere in the table with a placeholder in its gradient; the gradient
// still finds it there.
TEST_F(wrapper, a_stop_named_before_it_is_read_stays_in_its_gradient)
{
    root.load("stop_override.xml");
    auto* gradient = dynamic_cast<linear_gradient_element*>(by_id(root, "ramp"));
    ASSERT_NE(gradient, nullptr);
    // Makes sure the fixture really produces the displaced stop, as the colour check alone would
    // also pass for a stop in its usual place.
    ASSERT_TRUE(by_id(root, "middle")->has_document_position());
    // Samples the ramp halfway, where the middle stop gives red. Green and blue may reach 4, which
    // leaves room for an entry that lies slightly beside the stop. Were the stop lost, the colour
    // would come from its neighbours.
    const rgba8 middle = gradient_ramp(*gradient)[colour_ramp::size() / 2];
    EXPECT_EQ(middle.r, 255);
    EXPECT_LE(middle.g, 4);
    EXPECT_LE(middle.b, 4);
}

// The same for a span: it is laid out at its place in the text.
TEST_F(wrapper, a_span_named_before_it_is_read_stays_in_its_text)
{
    root.load("spans_named_first.xml");
    ASSERT_TRUE(by_id(root, "last")->has_document_position());
    // The same text without an override serves as the reference, so no measured widths have to be
    // written down here.
    document_root plain;
    plain.load("spans.svg");
    const agg::rect_d named = bounding_box(graphic(root, "line"));
    const agg::rect_d expected = bounding_box(graphic(plain, "line"));
    // Two empty boxes would be equal too, so the reference must have some width.
    EXPECT_GT(expected.x2, expected.x1);
    EXPECT_DOUBLE_EQ(named.x1, expected.x1);
    EXPECT_DOUBLE_EQ(named.x2, expected.x2);
}

TEST_F(wrapper, an_override_of_an_element_that_is_no_shape_does_nothing)
{
    root.load("wrapper.xml");
    element* target = by_id(root, "not_a_shape");
    ASSERT_NE(target, nullptr);
    // Reads the target's last entry straight from the attribute table instead of resolving it,
    // which shows that the stored value itself is still blue.
    const attribute_entry* colour = root.attributes().at(target->last_attribute());
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->slot, slot::fill_colour);
    EXPECT_EQ(colour->value, 0xFF0000FFu);
}

TEST_F(wrapper, opacity_and_display_of_an_override_reach_the_target_only)
{
    root.load("wrapper.xml");
    EXPECT_FALSE(graphic(root, "leaf").display());
    // An opacity is held as a row in the element table, with -1 for none, so anything else means
    // the override gave the leaf one.
    EXPECT_NE(graphic(root, "leaf").opacity(), -1);
    // These elements do take the override's fill, as tested above on the same file, but display
    // and opacity must not travel with it.
    for (const char* id : {"own_fill", "inherits", "stroked"}) {
        EXPECT_TRUE(graphic(root, id).display()) << id;
        EXPECT_EQ(graphic(root, id).opacity(), -1) << id;
    }
}

TEST_F(wrapper, an_override_may_come_before_the_source_that_defines_its_target)
{
    root.load("wrapper_override_first.xml");
    EXPECT_EQ(resolved(*by_id(root, "leaf")).colour(slot::fill_colour), 0xFFFF0000u);
    // Without propagate the subtree keeps its own values.
    EXPECT_EQ(resolved(*by_id(root, "own_fill")).colour(slot::fill_colour), 0xFF00FF00u);
}

TEST_F(wrapper, text_inside_a_source_loads_its_document_before_the_next_child)
{
    struct {
        const char* file;
        bool loaded_first;
    } cases[] = {{"source_text_first.xml", true}, {"source_child_first.xml", false}};
    for (const auto& c : cases) {
        document_root doc;
        doc.load(c.file);
        element* after = by_id(doc, "after");
        element* loaded = by_id(doc, "leaf");
        ASSERT_TRUE(after && loaded) << c.file;
        // Rows follow reading order, so comparing indexes tells which came first: with the text in
        // front the leaf has the lower row, with the child in front the higher one.
        EXPECT_EQ(loaded->index() < after->index(), c.loaded_first) << c.file;
        EXPECT_STREQ(after->parent()->name(), "tex:src") << c.file;
        // In either order the source's subtree must run to the last row of the table, covering
        // both its own child and the document it loaded.
        EXPECT_EQ(after->parent()->last_index(), int(doc.elements().size()) - 1) << c.file;
    }
}

TEST_F(wrapper, failing_sources_end_the_load_with_their_message)
{
    struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"missing_source.xml", "Couldn't open file no_such_file.svg"},
        {"self_source.xml", "load: too many nested documents in self_source.xml"},
    };
    for (const auto& c : cases) {
        document_root doc;
        EXPECT_EQ(load_error(doc, c.file), c.message) << c.file;
    }
}

// A chain of wrappers, each reading the next, the last an SVG file: the
// chain loads with the most nested documents allowed and fails with one more.
TEST(wrapper_chain, nested_documents_are_bounded_at_the_limit)
{
    // Writes the given number of wrappers plus the SVG file and returns the first. With 2, 0.xml
    // reads 1.xml, which reads end.svg: two nested loads below the outer one. The count is part of
    // the file names, so the two chains do not overwrite each other.
    auto chain = [](int nested) {
        const std::string dir = ::testing::TempDir();
        const std::string stem = dir + "chain_" + std::to_string(nested) + "_";
        for (int i = 0; i < nested; ++i) {
            std::ofstream out(stem + std::to_string(i) + ".xml");
            const std::string next = i + 1 < nested ? stem + std::to_string(i + 1) + ".xml" : stem + "end.svg";
            out << "<w><tex:src path=\"" << next << "\"/></w>\n";
        }
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(stem + "end.svg") << "<svg><g id=\"deepest\"/></svg>\n";
        return stem + "0.xml";
    };
    document_root allowed;
    // An empty message means that the load succeeded.
    EXPECT_EQ(load_error(allowed, chain(document_loader::max_nested_loads)), "");
    EXPECT_NE(by_id(allowed, "deepest"), nullptr);

    document_root beyond;
    const std::string top = chain(document_loader::max_nested_loads + 1);
    // Cuts the five characters of "0.xml" off the first file's name to get the common stem back,
    // so this depends on the name chain returns. With one wrapper too many it is the final SVG
    // file that exceeds the limit.
    const std::string last = top.substr(0, top.size() - 5) + "end.svg";
    EXPECT_EQ(load_error(beyond, top), "load: too many nested documents in " + last);
}

} // namespace
} // namespace dorlin::testing
