#include "compile/render_tree_builder.hpp"

#include <algorithm>
#include <cmath>

namespace dorlin {

namespace {

// Miter joins reach at most miter limit x half width from the path, square
// caps sqrt(2) x half width; 1.5 covers caps and round joins. The same
// reach the raster canvas culls strokes by.
double outline_reach(double half_width, double miter_limit) { return std::fabs(half_width) * std::max(miter_limit, 1.5); }

// What a draw can cover, in its parent's space: the control box, grown by
// the stroke's reach when it strokes. A fill is always counted: in clip
// mode every shape is filled.
bool draw_bounds(const draw_item& item, path_box& box)
{
    box = path_box{};
    const path_extent& e = item.extent;
    if (e.empty() || !e.finite) return true;
    path_box local = e.control_box;
    if (item.style.stroke) {
        const double reach = outline_reach(item.style.width / 2, item.style.miter_limit);
        if (std::isfinite(reach)) local = local.grown(reach);
    }
    box = local.transformed(item.element_transform);
    return box.finite();
}

} // namespace

render_tree_builder::render_tree_builder() : tree_(std::make_unique<render_tree>())
{
    add_node(node_kind::container, false);
    open_.push_back(render_tree::root);
}

std::uint32_t render_tree_builder::add_node(node_kind kind, bool attach)
{
    const auto at = std::uint32_t(tree_->nodes_.size());
    tree_->nodes_.emplace_back();
    tree_->nodes_.back().kind = kind;
    children_.emplace_back();
    if (attach) children_[open_.back()].push_back(at);
    return at;
}

void render_tree_builder::open_group(const agg::trans_affine& transform)
{
    const std::uint32_t at = add_node(node_kind::group, true);
    tree_->nodes_[at].transform = transform;
    open_.push_back(at);
}

std::uint32_t render_tree_builder::open_effect(const effect_use& use)
{
    const std::uint32_t at = add_node(node_kind::effect, true);
    const auto index = std::uint32_t(tree_->effects_.size());
    tree_->effects_.push_back(use);
    tree_->nodes_[at].payload = index;
    open_.push_back(at);
    return index;
}

void render_tree_builder::open_viewport_clip(const path_box& port)
{
    const std::uint32_t at = add_node(node_kind::viewport_clip, true);
    tree_->nodes_[at].payload = std::uint32_t(tree_->clips_.size());
    tree_->clips_.push_back(port);
    open_.push_back(at);
}

std::int32_t render_tree_builder::open_fragment()
{
    const std::uint32_t at = add_node(node_kind::container, false);
    open_.push_back(at);
    return std::int32_t(at);
}

void render_tree_builder::close()
{
    // The root stays open.
    if (open_.size() > 1) open_.pop_back();
}

void render_tree_builder::add_draw(const draw_item& item)
{
    const std::uint32_t at = add_node(node_kind::draw, true);
    tree_->nodes_[at].payload = std::uint32_t(tree_->items_.size());
    tree_->items_.push_back(item);
}

void render_tree_builder::add_document(std::shared_ptr<const render_tree> tree, const agg::trans_affine& mapping,
                                       const path_box& port)
{
    const std::uint32_t at = add_node(node_kind::document, true);
    tree_->nodes_[at].payload = std::uint32_t(tree_->documents_.size());
    tree_->nodes_[at].transform = mapping;
    tree_->documents_.push_back({std::move(tree), port});
}

void render_tree_builder::add_reference(std::int32_t fragment)
{
    const std::uint32_t at = add_node(node_kind::reference, true);
    tree_->nodes_[at].payload = std::uint32_t(fragment);
}

void render_tree_builder::mark_paint_transform()
{
    render_node& n = tree_->nodes_[open_.back()];
    if (n.kind == node_kind::group) n.paint_transform_here = true;
}

void render_tree_builder::mark_context_space(std::uint32_t node)
{
    render_node& n = tree_->nodes_[node];
    if (n.kind == node_kind::group) n.context_space_here = true;
}

const dash_pattern* render_tree_builder::keep(std::unique_ptr<dash_pattern> dashes)
{
    tree_->dashes_.push_back(std::move(dashes));
    return tree_->dashes_.back().get();
}

const paint_source* render_tree_builder::keep(std::shared_ptr<const paint_source> paint)
{
    tree_->paints_.push_back(std::move(paint));
    return tree_->paints_.back().get();
}

const effect_program* render_tree_builder::keep(std::unique_ptr<effect_program> program)
{
    tree_->programs_.push_back(std::move(program));
    return tree_->programs_.back().get();
}

std::unique_ptr<render_tree> render_tree_builder::finish()
{
    lay_out_children();
    measure_nodes();
    index_nodes();
    children_.clear();
    open_.assign(1, render_tree::root);
    auto done = std::move(tree_);
    tree_ = std::make_unique<render_tree>();
    add_node(node_kind::container, false);
    return done;
}

void render_tree_builder::lay_out_children()
{
    std::size_t total = 0;
    for (const auto& c : children_) total += c.size();
    tree_->children_.reserve(total);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        render_node& n = tree_->nodes_[i];
        n.first_child = std::uint32_t(tree_->children_.size());
        n.child_count = std::uint32_t(children_[i].size());
        tree_->children_.insert(tree_->children_.end(), children_[i].begin(), children_[i].end());
        std::vector<std::uint32_t>().swap(children_[i]);
    }
}

// Every node after what it holds: its children, or the fragment it stands
// for. Nesting is bounded by the document's and the walk's references, so
// the recursion is too.
void render_tree_builder::measure_nodes()
{
    measured_.assign(tree_->nodes_.size(), false);
    for (std::uint32_t i = 0; i < tree_->nodes_.size(); ++i) measure_node(i);
    std::vector<bool>().swap(measured_);
}

void render_tree_builder::measure_node(std::uint32_t i)
{
    if (measured_[i]) return;
    measured_[i] = true;
    render_node& n = tree_->nodes_[i];
    switch (n.kind) {
    case node_kind::draw: n.bounded = draw_bounds(tree_->items_[n.payload], n.bounds); break;
    case node_kind::effect:
        for (std::uint32_t k = 0; k < n.child_count; ++k) measure_node(tree_->children_[n.first_child + k]);
        n.bounded = false;
        break;
    case node_kind::reference: {
        measure_node(n.payload);
        const render_node& f = tree_->nodes_[n.payload];
        n.bounded = f.bounded;
        n.bounds = f.bounds;
        break;
    }
    case node_kind::viewport_clip: {
        // Nothing leaves the rectangle, so what is drawn lies in both it and
        // the children's box; children that aren't bounded (effects) leave
        // the node unbounded, as their offscreen drawing is composited in
        // whole pixels.
        path_box box;
        const bool bounded = measure_children(n, box);
        const path_box& port = tree_->clips_[n.payload];
        n.bounded = bounded && box.finite();
        n.bounds = n.bounded ? path_box{std::max(box.x1, port.x1), std::max(box.y1, port.y1), std::min(box.x2, port.x2),
                                         std::min(box.y2, port.y2)}
                             : path_box{};
        break;
    }
    case node_kind::document: {
        // The document's drawing, effects included, stays inside the
        // device box of its rectangle, which is what tiles test the box
        // by.
        const path_box& port = tree_->documents_[n.payload].port;
        n.bounded = port.finite();
        n.bounds = n.bounded ? port : path_box{};
        break;
    }
    case node_kind::container:
    case node_kind::group: {
        path_box box;
        const bool bounded = measure_children(n, box);
        if (bounded && n.kind == node_kind::group) box = box.transformed(n.transform);
        n.bounded = bounded && box.finite();
        n.bounds = n.bounded ? box : path_box{};
        break;
    }
    }
}

bool render_tree_builder::measure_children(const render_node& n, path_box& box)
{
    bool bounded = true;
    for (std::uint32_t k = 0; k < n.child_count; ++k) {
        const std::uint32_t c = tree_->children_[n.first_child + k];
        measure_node(c);
        bounded = bounded && tree_->nodes_[c].bounded;
        box = united(box, tree_->nodes_[c].bounds);
    }
    return bounded;
}

void render_tree_builder::index_nodes()
{
    std::vector<path_box> boxes;
    std::vector<bool> bounded;
    for (render_node& n : tree_->nodes_) {
        if (n.child_count < child_index::min_children) continue;
        boxes.clear();
        bounded.clear();
        for (std::uint32_t k = 0; k < n.child_count; ++k) {
            const render_node& c = tree_->nodes_[tree_->children_[n.first_child + k]];
            boxes.push_back(c.bounds);
            bounded.push_back(c.bounded);
        }
        n.index = std::int32_t(tree_->indexes_.size());
        tree_->indexes_.emplace_back(boxes, bounded);
    }
}

} // namespace dorlin
