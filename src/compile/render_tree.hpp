// The document compiled for drawing: an immutable tree of typed nodes that
// tiles are drawn from. Containers and groups hold children, draws hold one
// resolved path each, effects hold the element drawn through them. Every
// node knows a box in its parent's space that holds all it can draw, so a
// tile visits only what reaches it; groups with many children index them
// spatially.
//
// Nothing here refers to the document: the tree owns the copies of glyph
// outlines, the dash lists and the paint sources it draws with; only the
// document's path storage (read-only after loading) and the effects'
// prepared programs are shared.
#pragma once

#include "compile/child_index.hpp"
#include "compile/draw_item.hpp"
#include "compile/effect_application.hpp"
#include "compile/paint_source.hpp"
#include "base/path_extent.hpp"

#include <agg_trans_affine.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace dorlin {

// A reference stands for a container outside the tree, drawn in its place:
// the shared drawing of an element that several uses draw in one state. A
// viewport clip draws its children through a rectangle of its parent's
// space. A document node draws another document's tree (a picture that is a
// document) through its transform, clipped to a rectangle of its parent's
// space.
enum class node_kind : std::uint8_t { container, group, draw, effect, reference, viewport_clip, document };

struct render_node {
    node_kind kind = node_kind::container;
    // Group: paint servers below map through this group's transform instead
    // of each path's (text paints its glyphs as one).
    bool paint_transform_here = false;
    // Group: its own space is a context space: the user space of an
    // element whose markers or use content borrow its paint.
    bool context_space_here = false;
    // Whether `bounds` holds everything the node can draw; effects and what
    // contains them are not bounded.
    bool bounded = false;
    std::uint32_t first_child = 0;
    std::uint32_t child_count = 0;
    // Draw: the item; effect: the effect use; reference: the container;
    // viewport clip: the rectangle; document: the document use.
    std::uint32_t payload = 0;
    // The spatial index over the children, -1 for none.
    std::int32_t index = -1;
    // Group: the own transform, applied before the parent's; document: the
    // map from the document's space onto the parent's.
    agg::trans_affine transform;
    path_box bounds;
};

struct effect_use {
    const effect_program* program = nullptr;
    effect_target target;
    // Container nodes detached from the tree: the element as measured, and
    // the effect's own content; -1 for none.
    std::int32_t measure = -1;
    std::int32_t content = -1;
};

class render_tree;

// A document drawn as a picture: its own tree, and the rectangle of the
// parent's space it shows in.
struct document_use {
    std::shared_ptr<const render_tree> tree;
    path_box port;
};

class render_tree {
public:
    render_tree() = default;
    render_tree(const render_tree&) = delete;
    render_tree& operator=(const render_tree&) = delete;

    // The node that holds the document's top-level elements.
    static constexpr std::uint32_t root = 0;

    const render_node& node(std::uint32_t i) const { return nodes_[i]; }
    std::uint32_t child(const render_node& parent, std::uint32_t k) const { return children_[parent.first_child + k]; }
    const draw_item& item(std::uint32_t i) const { return items_[i]; }
    const effect_use& effect(std::uint32_t i) const { return effects_[i]; }
    const child_index& index(std::int32_t i) const { return indexes_[std::size_t(i)]; }
    const path_box& clip_rectangle(std::uint32_t i) const { return clips_[i]; }
    const document_use& document(std::uint32_t i) const { return documents_[i]; }

    std::size_t node_count() const { return nodes_.size(); }
    // Whether some group blends with what lies below it: the document is
    // then drawn over transparent, so that nothing blends with the ground
    // it is laid on.
    bool blends() const { return blends_; }
    std::size_t item_count() const { return items_.size(); }

private:
    friend class render_tree_builder;

    std::vector<render_node> nodes_;
    std::vector<std::uint32_t> children_;
    std::vector<draw_item> items_;
    std::vector<effect_use> effects_;
    std::vector<child_index> indexes_;
    std::vector<path_box> clips_;
    std::vector<document_use> documents_;
    glyph_storage glyphs_;
    std::vector<std::unique_ptr<dash_pattern>> dashes_;
    std::vector<std::shared_ptr<const paint_source>> paints_;
    std::vector<std::unique_ptr<effect_program>> programs_;
    bool blends_ = false;
};

} // namespace dorlin
