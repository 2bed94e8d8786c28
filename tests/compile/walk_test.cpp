/*
 * Loads small SVG fixtures into a document_root and walks them with a trace_canvas, which records
 * the elements entered together with their fills and transforms, then compares that record with a
 * literal expectation. The visit mode given to the canvas decides which elements a walk enters.
 * The effect tests replace rows of the element table with probes that write to the shared string
 * effect_log, so the log has to be cleared before a walk whose effects are checked. The last tests
 * leave walking aside and check what elements answer about their kind, their families and their
 * inherited attributes.
 */
#include "support/compile/walk_probe.hpp"

#include "document/elements/structure/effect_element.hpp"
#include "document/elements/structure/group_element.hpp"
#include "document/elements/structure/opacity_element.hpp"
#include "document/elements/effects/filter_primitive.hpp"
#include "document/elements/effects/lighting_primitive.hpp"
#include "document/elements/paint/gradient.hpp"
#include "document/elements/text/font_element.hpp"
#include "document/elements/text/tspan_element.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace dorlin::testing {
namespace {

// Takes a bare file name and finds it among the "elements" fixtures, so the tests below do not
// depend on the working directory.
std::string doc(const char* name) { return fixture("elements", name); }

TEST(walk, a_group_enters_each_child_once_with_its_own_state_and_restores_it)
{
    document_root root;
    root.load(doc("group_state.svg").c_str());
    trace_canvas paint(visit_mode::paint);
    root.walk(paint);
    // A trace entry is the element's name and its row in the element table. The root has no entry
    // of its own, so the list starts at row 1.
    EXPECT_EQ(paint.trace, "svg#1 g#2 g#3 g#4 g#5 g#6 g#7");
    const packed_argb black = 0xFF000000, red = 0xFFFF0000, blue = 0xFF0000FF;
    // Fills line up with the trace. The blue of g#5 is gone again at g#6, which is back to red,
    // and the red is gone at g#7, so a sibling never sees what the one before it set.
    EXPECT_EQ(paint.fills, (std::vector<packed_argb>{black, black, red, red, blue, red, black}));
    // One value per traced element: g#3 to g#6 share the shift of 10, and only g#5 is scaled by 2.
    // An element added to the fixture needs an entry in the trace, in the fills and in both of
    // these arrays.
    const double tx[] = {0, 0, 10, 10, 10, 10, 0};
    const double sx[] = {1, 1, 1, 1, 2, 1, 1};
    for (std::size_t i = 0; i < paint.transforms.size(); ++i) {
        EXPECT_DOUBLE_EQ(paint.transforms[i].tx, tx[i]) << i;
        EXPECT_DOUBLE_EQ(paint.transforms[i].sx, sx[i]) << i;
    }
    // After the walk the canvas's own record is back at its starting black, so leaving the
    // outermost element restores state as well.
    EXPECT_EQ(paint.record().colour(slot::fill_colour), black);
}

TEST(walk, resolving_through_a_canvas_fills_its_record_from_the_root_down)
{
    document_root root;
    root.load(doc("group_state.svg").c_str());
    element& grandchild = *by_id(root, "grandchild");
    trace_canvas fresh(visit_mode::paint);
    trace_canvas supplied(visit_mode::paint);
    // One canvas gets the attribute and element tables beforehand, the other starts without them.
    // Both must end with tables and with the same blue fill, so resolving supplies the tables when
    // they are absent and copes with them when they are present.
    supplied.set_tables(&root.attributes(), &root.elements());
    for (trace_canvas* c : {&fresh, &supplied}) {
        // The resolve context works on the canvas it is given, which is why the result is read
        // from c and not from resolve. Visiting the ancestors matters because the grandchild's
        // state builds on what the elements above it set.
        resolve_context resolve(visit_mode::resolve_paint, *c);
        grandchild.visit_ancestors(resolve);
        EXPECT_TRUE(c->has_tables());
        EXPECT_EQ(c->record().colour(slot::fill_colour), 0xFF0000FFu);
    }
}

TEST(walk, hidden_defs_and_transparent_content_is_prepared_but_not_drawn)
{
    // Reading the rows against each other shows the rules: g#3 and g#5 are entered only when
    // preparing, while opacity#7 and g#8 are also measured but not painted. The defs element
    // itself is entered in all three modes.
    struct {
        visit_mode mode;
        const char* trace;
    } cases[] = {
        {visit_mode::prepare, "svg#1 g#2 g#3 defs#4 g#5 g#6 opacity#7 g#8 g#9 opacity#10 g#11"},
        // Measuring takes no effects into account: transparent content
        // still has its extent.
        {visit_mode::measure, "svg#1 g#2 defs#4 g#6 opacity#7 g#8 g#9 opacity#10 g#11"},
        {visit_mode::paint, "svg#1 g#2 defs#4 g#6 g#9 opacity#10 g#11"},
    };
    // One document serves the three walks in table order, prepare first, so a walk must not leave
    // anything behind that changes the trace of the next.
    document_root root;
    root.load(doc("hidden.svg").c_str());
    for (const auto& c : cases) EXPECT_EQ(walk_trace(root, c.mode), c.trace) << "mode " << int(c.mode);
}

// Notes each effect it applies, then draws the element again with itself
// as the current effect, as the effect machinery does.
std::string effect_log;

// Stands in for real effect rendering. Visiting the target again from inside its own effect makes
// the calls nest: with opacity and clip path ready, the opacity pass visits the target, which
// applies the clip path, whose pass goes on to the next effect or to the content.
void apply_probe(element& effect, graphic_element& target, canvas& on, unsigned cover)
{
    // The separating space is added only once the log holds something, which gives "opacity:128
    // clipPath:255" with no space at either end.
    effect_log += std::string(effect_log.empty() ? "" : " ") + effect.name() + ":" + std::to_string(cover);
    int outer = on.current_effect();
    // The current effect tells the repeated visit how far the sequence has come. Without it the
    // visit would look like the first one and begin again with the same effect.
    on.set_current_effect(effect.index());
    target.visit(on);
    // Puts back the effect of the enclosing pass, so the canvas leaves this call as it entered it.
    on.set_current_effect(outer);
}

// An effect whose name and readiness the test chooses, so one class can play clip path, mask and
// filter. The name it returns is the text that ends up in the log.
class probe_effect : public effect_element {
public:
    probe_effect(const char* kind, bool ready) : effect_element(nullptr, 0), kind_(kind) { set_ready(ready); }
    const char* name() const override { return kind_; }
    void render_with_effect(graphic_element& target, canvas& on, unsigned cover) override
    {
        apply_probe(*this, target, on, cover);
    }
    void draw_content(canvas&) override {}

private:
    // Only the pointer is kept, so the text must outlive the element. The tests pass string
    // literals, which do.
    const char* kind_;
};

// Opacity needs a probe of its own because the cover is part of opacity_element: the log shows the
// 128 given here, where the other effects are applied with 255. The name comes from the base
// class.
class probe_opacity : public opacity_element {
public:
    probe_opacity(unsigned cover, bool ready) : opacity_element(nullptr, 0, cover) { set_ready(ready); }
    void render_with_effect(graphic_element& target, canvas& on, unsigned cover) override
    {
        apply_probe(*this, target, on, cover);
    }
};

TEST(walk, effects_apply_outermost_first_and_skip_what_is_not_ready)
{
    struct {
        bool opacity, clip, mask, filter;
        const char* log;
    } cases[] = {
        {true, true, true, true, "opacity:128 clipPath:255 mask:255 filter:255"},
        {true, false, true, true, "opacity:128 mask:255 filter:255"},
        {false, true, false, true, "clipPath:255 filter:255"},
        {false, false, false, false, ""},
    };
    for (const auto& c : cases) {
        // A new document for each case, since the probes are placed into its element table.
        document_root root;
        root.load(doc("effects.svg").c_str());
        auto* target = dynamic_cast<graphic_element*>(by_id(root, "target"));
        ASSERT_NE(target, nullptr);
        // Puts a probe at the row the target already refers to, leaving the target's references
        // untouched. The probe must know its row, because apply_probe passes index() on as the
        // current effect, and a last index equal to the row makes it an element without children.
        auto install = [&](int row, element* effect) {
            root.elements().place(row, effect);
            effect->set_index(row);
            effect->set_last_index(row);
        };
        // The rows come from the target's own references, so the fixture has to give the target
        // all four effects; a missing reference would be -1, which is no row.
        install(target->opacity(), new probe_opacity(128, c.opacity));
        install(target->clip_path(), new probe_effect("clipPath", c.clip));
        install(target->mask(), new probe_effect("mask", c.mask));
        install(target->filter(), new probe_effect("filter", c.filter));

        effect_log.clear();
        trace_canvas paint(visit_mode::paint);
        root.walk(paint);
        EXPECT_EQ(effect_log, c.log);
        // The content is drawn once, by the innermost pass.
        const std::string content = entry_text(*by_id(root, "content"));
        EXPECT_EQ(paint.trace.find(content), paint.trace.rfind(content)) << paint.trace;
        // Needed beside the check above: if the content were never drawn, find and rfind would
        // both return npos and still be equal.
        EXPECT_NE(paint.trace.find(content), std::string::npos) << paint.trace;
    }
}

TEST(walk, an_effect_reference_to_an_element_of_another_kind_is_skipped)
{
    document_root root;
    root.load(doc("effects.svg").c_str());
    auto* target = dynamic_cast<graphic_element*>(by_id(root, "target"));
    // -1 means no reference, so this takes away the opacity the fixture gives the target.
    target->set_opacity(-1);
    // The row exists but holds an element that is no clip path. The target's content must still be
    // drawn, so a reference of the wrong kind does not hide the element.
    target->set_clip_path(by_id(root, "plain")->index());
    effect_log.clear();
    trace_canvas paint(visit_mode::paint);
    root.walk(paint);
    EXPECT_EQ(effect_log, "");
    EXPECT_NE(paint.trace.find(entry_text(*by_id(root, "content"))), std::string::npos);
}

TEST(walk, an_svg_at_the_origin_with_a_size_gives_the_document_size)
{
    struct {
        const char* file;
        double width, height;
    } cases[] = {
        {"svg_size.svg", 200, 100},
        {"svg_size_offset.svg", 0, 0},
        {"svg_size_percent.svg", 0, 0},
        {"svg_size_nested.svg", 50, 40}, // the last one met wins
    };
    for (const auto& c : cases) {
        document_root root;
        root.load(doc(c.file).c_str());
        // The size is collected during a measuring walk and left on the canvas, so a new canvas
        // keeps one file's size from showing up in the next case.
        trace_canvas measure(visit_mode::measure);
        root.walk(measure);
        EXPECT_EQ(measure.document_width, c.width) << c.file;
        EXPECT_EQ(measure.document_height, c.height) << c.file;
    }
    document_root root;
    root.load(doc("svg_size.svg").c_str());
    auto* svg = dynamic_cast<graphic_element*>(root.elements().at(1));
    EXPECT_TRUE(svg->transform().is_identity()); // an svg takes no transform
}

// Presentation attributes and style on svg elements apply and inherit as
// on g; a transform there is ignored.
TEST(walk, an_svg_passes_its_presentation_attributes_down_and_ignores_a_transform)
{
    document_root root;
    root.load(doc("svg_presentation.svg").c_str());
    // The child shows what comes down from the svg elements above it. Colours are packed as alpha,
    // red, green, blue, so 0xFFFF0000 is opaque red and 0xFF0000FF opaque blue.
    const attribute_record child = resolved(*by_id(root, "child"));
    EXPECT_EQ(child.colour(slot::fill_colour), 0xFFFF0000u);
    EXPECT_TRUE(child.flag(slot::stroke_on));
    EXPECT_EQ(child.colour(slot::stroke_colour), 0xFF0000FFu);
    EXPECT_FLOAT_EQ(child.number(slot::font_size), 12.0f);
    EXPECT_NE(child.index(slot::font), -1); // the family became a font
    // The grandchild has a green fill in place of the red but still the blue stroke, so replacing
    // one attribute leaves the other inherited ones in force.
    const attribute_record grandchild = resolved(*by_id(root, "grandchild"));
    EXPECT_EQ(grandchild.colour(slot::fill_colour), 0xFF00FF00u);
    EXPECT_EQ(grandchild.colour(slot::stroke_colour), 0xFF0000FFu);
    for (element* e : {by_id(root, "outer"), by_id(root, "inner")})
        EXPECT_TRUE(dynamic_cast<graphic_element*>(e)->transform().is_identity());
}

TEST(walk, kinds_and_families_answer_reference_tests)
{
    document_root root;
    group_element g(nullptr, 1);
    defs_element defs(nullptr, 1);
    svg_element svg(nullptr, 1);
    opacity_element opacity(nullptr, 1, 128);
    struct {
        // A reference, so the virtual calls reach the real type of the objects above, which must
        // outlive the table.
        const element& e;
        const char* name;
        element_kind kind;
        // These are compared with the graphic, group and effect families in that order. The last
        // one is therefore the effect family and not element_family::filter, which is why opacity
        // has it set.
        bool shape, group, filter;
    } cases[] = {
        {root, "root", element_kind::root, true, true, false},
        {g, "g", element_kind::g, true, true, false},
        {defs, "defs", element_kind::defs, true, true, false},
        {svg, "svg", element_kind::svg, true, true, false},
        {opacity, "opacity", element_kind::opacity, false, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.e.name(), c.name);
        EXPECT_TRUE(c.e.is_a(c.kind)) << c.name;
        EXPECT_EQ(c.e.is_a(element_family::graphic), c.shape) << c.name;
        EXPECT_EQ(c.e.is_a(element_family::group), c.group) << c.name;
        EXPECT_EQ(c.e.is_a(element_family::effect), c.filter) << c.name;
    }
}

// Every element the loader makes has a kind of its own, the one of its tag,
// and belongs to exactly the families of the classes it derives from.
TEST(walk, every_loaded_element_has_its_tags_kind_and_its_classes_families)
{
    // Keyed by what name() returns, which is not always the tag: a gradient answers
    // "linear_gradient". Names may share a kind, as the two light sources do. Fonts are left out
    // because they can be one of two kinds. A new kind of element needs an entry here and a place
    // in every_kind.svg.
    const std::map<std::string, element_kind> by_name = {
        {"root", element_kind::root}, {"svg", element_kind::svg}, {"defs", element_kind::defs}, {"g", element_kind::g},
        {"symbol", element_kind::symbol}, {"marker", element_kind::marker}, {"use", element_kind::use},
        {"switch", element_kind::switch_}, {"image", element_kind::image}, {"path", element_kind::path},
        {"rect", element_kind::rect}, {"ellipse", element_kind::ellipse}, {"line", element_kind::line},
        {"polyline", element_kind::polyline}, {"polygon", element_kind::polygon}, {"ext:dash", element_kind::dash},
        {"text", element_kind::text}, {"tspan", element_kind::tspan}, {"tref", element_kind::tref},
        {"textPath", element_kind::text_path}, {"ext:earray", element_kind::number_list},
        {"linear_gradient", element_kind::linear_gradient}, {"radial_gradient", element_kind::radial_gradient},
        {"pattern", element_kind::pattern}, {"stop", element_kind::stop}, {"filter", element_kind::filter},
        {"clipPath", element_kind::clip_path}, {"mask", element_kind::mask}, {"opacity", element_kind::opacity},
        {"fe_clip", element_kind::fe_clip}, {"fe_mask", element_kind::fe_mask}, {"feFlood", element_kind::fe_flood},
        {"feOffset", element_kind::fe_offset}, {"feGaussianBlur", element_kind::fe_gaussian_blur},
        {"feBlend", element_kind::fe_blend}, {"feColorMatrix", element_kind::fe_color_matrix},
        {"feComponentTransfer", element_kind::fe_component_transfer},
        {"feFuncR", element_kind::fe_transfer_function}, {"feComposite", element_kind::fe_composite},
        {"feConvolveMatrix", element_kind::fe_convolve_matrix},
        {"feDisplacementMap", element_kind::fe_displacement_map}, {"feDropShadow", element_kind::fe_drop_shadow},
        {"feImage", element_kind::fe_image}, {"feMerge", element_kind::fe_merge},
        {"feMergeNode", element_kind::fe_merge_node}, {"feMorphology", element_kind::fe_morphology},
        {"feTile", element_kind::fe_tile}, {"feTurbulence", element_kind::fe_turbulence},
        {"feDiffuseLighting", element_kind::fe_diffuse_lighting},
        {"feSpecularLighting", element_kind::fe_specular_lighting},
        {"feDistantLight", element_kind::light_source}, {"fePointLight", element_kind::light_source},
    };
    document_root root;
    root.load(doc("every_kind.svg").c_str());
    std::set<std::string> seen;
    bool font = false;
    for (int row = 0; row < int(root.elements().size()); ++row) {
        const element* e = root.elements().at(row);
        // A row of the table can be empty.
        if (!e) continue;
        const std::string name = e->name();
        if (name == "ext:font") {
            font = true;
            // Which of the two kinds a font gets is left open, so either is accepted.
            EXPECT_TRUE(e->is_a(element_kind::font) || e->is_a(element_kind::system_font)) << row;
        } else {
            seen.insert(name);
            const auto expected = by_name.find(name);
            // Has to stop the test, as the next line reads through the iterator.
            ASSERT_NE(expected, by_name.end()) << name;
            EXPECT_EQ(int(e->kind()), int(expected->second)) << name;
        }
        // The class hierarchy, asked through dynamic_cast, is the measure for is_a, and it is
        // compared both ways: a family claimed without the base class fails just like one that is
        // missing. An svg, for example, must answer to graphic, group and viewport. A new family
        // needs a row here to be covered.
        const struct {
            element_family family;
            bool derived;
        } families[] = {
            {element_family::graphic, dynamic_cast<const graphic_element*>(e) != nullptr},
            {element_family::group, dynamic_cast<const group_element*>(e) != nullptr},
            {element_family::viewport, dynamic_cast<const svg_element*>(e) != nullptr},
            {element_family::text_span, dynamic_cast<const tspan_element*>(e) != nullptr},
            {element_family::font, dynamic_cast<const font_element*>(e) != nullptr},
            {element_family::painter, dynamic_cast<const paint_server*>(e) != nullptr},
            {element_family::gradient, dynamic_cast<const gradient*>(e) != nullptr},
            {element_family::effect, dynamic_cast<const effect_element*>(e) != nullptr},
            {element_family::filter, dynamic_cast<const filter_element*>(e) != nullptr},
            {element_family::filter_primitive, dynamic_cast<const filter_primitive*>(e) != nullptr},
            {element_family::lighting, dynamic_cast<const lighting_primitive*>(e) != nullptr},
        };
        for (const auto& f : families) EXPECT_EQ(e->is_a(f.family), f.derived) << name << " family " << int(f.family);
    }
    EXPECT_TRUE(font);
    // The loop above only checks elements that are there. This closes the other direction, so an
    // element dropped from the fixture is noticed instead of going untested.
    for (const auto& [name, kind] : by_name) EXPECT_EQ(seen.count(name), 1u) << name << " is not in the document";
}

} // namespace
} // namespace dorlin::testing
