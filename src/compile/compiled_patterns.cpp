/*
 * Measures and compiles the contents of patterns and keeps both, keyed by the pattern's address. A
 * pattern's entry is filled from another pattern by borrow and from its own children by prepare,
 * and neither replaces a box or tree that is already there, so whatever comes first stays. Paint
 * walks then find the keeper through the document root and read the shared trees.
 */
#include "compile/compiled_patterns.hpp"

#include "compile/bbox_canvas.hpp"
#include "compile/box_origins.hpp"
#include "compile/render_tree_builder.hpp"
#include "compile/tree_compiler.hpp"
#include "document/document_root.hpp"
#include "document/elements/paint/pattern_element.hpp"
#include "document/visit_context.hpp"

namespace dorlin {

namespace {

// Edges that coincide still count, so the box of a horizontal line passes, while the empty box (0,
// 0, -1, -1) fails.
bool has_area(const agg::rect_d& r) { return r.x1 <= r.x2 && r.y1 <= r.y2; }

} // namespace

void compiled_patterns::borrow(const pattern_element& pattern, pattern_element& from)
{
    // The entry is made before the lookup, since an insertion can rehash the map and invalidate
    // iterators; references to entries stay good.
    content& own = contents_[&pattern];
    const auto found = contents_.find(&from);
    const content* theirs = found != contents_.end() ? &found->second : nullptr;
    if (!has_area(own.box)) {
        const agg::rect_d box = theirs && has_area(theirs->box) ? theirs->box : measure(from);
        if (has_area(box)) own.box = box;
    }
    // Unlike the box, which is measured on demand, a tree is taken only if the other pattern
    // already has one.
    if (!own.tree && theirs && theirs->tree) own.tree = theirs->tree;
}

bool compiled_patterns::prepare(pattern_element& pattern)
{
    content& own = contents_[&pattern];
    if (!has_area(own.box)) own.box = measure(pattern);
    if (!own.tree && pattern.subtree_span() > 0 && has_area(own.box)) own.tree = compile(pattern);
    return own.tree != nullptr && has_area(own.box);
}

std::shared_ptr<const render_tree> compiled_patterns::content_of(const pattern_element& pattern) const
{
    const auto found = contents_.find(&pattern);
    return found != contents_.end() ? found->second.tree : nullptr;
}

const compiled_patterns* compiled_patterns::of(const visit_context& context)
{
    // Row 0 of a document's table is its root.
    const auto* root = static_cast<const document_root*>(context.element_at(0, element_kind::root));
    // The keeper is an open interface: the document may hold another.
    return root ? dynamic_cast<const compiled_patterns*>(root->patterns()) : nullptr;
}

agg::rect_d compiled_patterns::measure(pattern_element& pattern)
{
    bbox_canvas measure;
    resolve_context resolve(visit_mode::resolve_bounds, measure);
    // The ancestors go first so that the children are measured with the attributes they inherit.
    if (pattern.parent()) pattern.parent()->visit_ancestors(resolve);
    if (!measure.has_tables()) return agg::rect_d(0, 0, -1, -1);
    // The content is measured and compiled as the document is prepared,
    // before the origins of the whole document are placed.
    if (pattern.first_child_index() != -1) place_box_origins(measure, pattern.first_child_index(), pattern.last_index());
    // Drops the transform gathered from the ancestors, which leaves the box in content units.
    measure.set_base_transform(agg::trans_affine());
    walk_guard guard(pattern);
    pattern.visit_children(measure);
    return measure.box();
}

std::shared_ptr<const render_tree> compiled_patterns::compile(pattern_element& pattern)
{
    // The inner scope ends the compiler and the guard before the builder hands over its tree.
    render_tree_builder builder;
    {
        tree_compiler compiler(builder, visit_mode::paint);
        resolve_context resolve(visit_mode::resolve_paint, compiler);
        if (pattern.parent()) pattern.parent()->visit_ancestors(resolve);
        if (!compiler.has_tables()) return nullptr;
        walk_guard guard(pattern);
        pattern.visit_children(compiler);
    }
    return builder.finish();
}

} // namespace dorlin
