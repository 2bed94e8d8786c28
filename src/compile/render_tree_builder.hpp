// Builds a render tree as the compile walks the document: nodes are opened
// and closed in walk order, draws and effects land in the node that is open,
// and finish() lays the children out, measures every node's box and indexes
// the nodes with many children.
#pragma once

#include "compile/render_tree.hpp"

#include <memory>
#include <vector>

namespace dorlin {

class render_tree_builder {
public:
    render_tree_builder();
    render_tree_builder(const render_tree_builder&) = delete;
    render_tree_builder& operator=(const render_tree_builder&) = delete;

    // A group under the open node, with its own transform; it becomes the
    // open node until close().
    void open_group(const agg::trans_affine& transform);
    // An effect node under the open node; what is drawn until close() is
    // the element drawn through the effect. Answers the effect use's index.
    std::uint32_t open_effect(const effect_use& use);
    // A viewport clip under the open node, open until close().
    void open_viewport_clip(const path_box& port);
    // A container outside the tree (a measure or content fragment), open
    // until close(). Answers its node index.
    std::int32_t open_fragment();
    void close();

    void add_draw(const draw_item& item);
    // A document node under the open node: `tree` drawn through `mapping`,
    // clipped to `port`.
    void add_document(std::shared_ptr<const render_tree> tree, const agg::trans_affine& mapping, const path_box& port);
    // A reference under the open node to a fragment.
    void add_reference(std::int32_t fragment);
    // Effect nodes made so far.
    std::size_t effect_count() const { return tree_->effects_.size(); }
    // The open group maps paint servers through its own transform.
    void mark_paint_transform();
    // The node that is open, and marking a group as a context space.
    std::uint32_t open_node() const { return open_.back(); }
    void mark_context_space(std::uint32_t node);

    effect_use& effect(std::uint32_t i) { return tree_->effects_[i]; }
    void note_blending() { tree_->blends_ = true; }
    // Where copied glyph outlines go.
    glyph_storage& glyphs() { return tree_->glyphs_; }
    // The tree keeps these for as long as it lives.
    const dash_pattern* keep(std::unique_ptr<dash_pattern> dashes);
    const paint_source* keep(std::shared_ptr<const paint_source> paint);
    const effect_program* keep(std::unique_ptr<effect_program> program);

    std::unique_ptr<render_tree> finish();

private:
    std::uint32_t add_node(node_kind kind, bool attach);
    void lay_out_children();
    void measure_nodes();
    void measure_node(std::uint32_t i);
    // Measures the children; their united box, and whether all are bounded.
    bool measure_children(const render_node& n, path_box& box);
    void index_nodes();

    std::unique_ptr<render_tree> tree_;
    // Children of each node while building.
    std::vector<std::vector<std::uint32_t>> children_;
    std::vector<std::uint32_t> open_;
    std::vector<bool> measured_;
};

} // namespace dorlin
