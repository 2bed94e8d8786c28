// Compiles the document into a render tree: the canvas that the paint walk
// (or, for the bounds effects need, the measure walk) draws through once,
// after loading. Each state an element lays over the canvas becomes a
// group, each path it draws a draw node with its style resolved and typed,
// each effect it passes through an effect node holding the element drawn
// through it. Glyph outlines are copied, paint servers become paint sources
// placed on the element's box, dash lists become patterns: the tree needs
// nothing of the document's mutable state afterwards.
#pragma once

#include "document/canvas.hpp"
#include "compile/context_paints.hpp"
#include "compile/paint_placement.hpp"
#include "compile/render_tree_builder.hpp"
#include "compile/text/text_drawing.hpp"

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace dorlin {

class effect_element;
class graphic_element;
class marker_element;

class tree_compiler : public canvas {
public:
    // A walk in `mode` (paint or measure) that adds to `builder`; the
    // document's tables come with the first walk up to the root.
    tree_compiler(render_tree_builder& builder, visit_mode mode);
    // The compile of a whole document: its tables and storage.
    tree_compiler(render_tree_builder& builder, attribute_table& attributes, element_table& elements,
                  const path_storage& storage);

    void draw_path(unsigned start, const agg::trans_affine& element_transform, attribute_record& record) override;
    void draw_image(unsigned start, const agg::trans_affine& element_transform, attribute_record& record,
                    const placed_image& image) override;
    unsigned draw_text(text_container& text) override { return lay_out_text(text, *this); }
    // The item draw_path adds for a path of the current source.
    draw_item item_of(unsigned start, const agg::trans_affine& element_transform, const attribute_record& record);
    void enter_state(const graphic_element& owner) override;
    void leave_state() override;
    void begin_viewport_clip(const agg::rect_d& port) override;
    void end_viewport_clip() override;
    void begin_piece() override;
    void end_piece() override;
    void set_paint_transform(const agg::trans_affine* m) override;
    bool place_shared(const element& target) override;
    void begin_shared(const element& target) override;
    void end_shared(const element& target) override;
    void reference_refused() override { ++refused_; }
    void place_marker(marker_element& marker, const agg::trans_affine& placement, graphic_element& path,
                      const attribute_record& record) override;
    void begin_lending(graphic_element& owner, const agg::point_d& moved) override;
    void end_lending() override;
    // Places the fill's and the stroke's servers that `record` names on
    // `owner`, for the paint sources of the draws that follow.
    void place_paint(const attribute_record& record, graphic_element& owner) override;

    // An effect element whose chain reached this canvas records its use on
    // `target` here, with the element drawn through it.
    bool record_effect(effect_element& effect, graphic_element& target, unsigned cover) override;
    // Inside a clip path's content only geometry counts.
    bool geometry_only() const override { return clip_depth_ > 0; }

private:
    // What a use's target draws depends on the element and the state it is
    // drawn in: the inherited record, whether text maps its paint, and the
    // paint lent to it.
    struct shared_key {
        const element* target;
        bool text_paint;
        int effect;
        std::uint32_t record[2 * slot::record_size];
        int lent;
        bool operator<(const shared_key& o) const;
    };
    // A kept drawing, and whether it borrows lent paint.
    struct kept_fragment {
        std::int32_t fragment;
        bool borrows;
    };
    // A target's visit being kept: where it goes, and the counts that tell
    // whether it followed or refused any reference of its own.
    struct shared_visit {
        shared_key key;
        std::int32_t fragment;
        int followed;
        int refused;
        std::size_t effects;
        unsigned borrowed;
    };

    shared_key key_of(const element& target) const;
    int followed() const;

    paint_choice paint_of(const attribute_record& a, int kind_slot, int colour_slot, int opacity_slot, int server_slot);
    // The fill (on_slot fill_on) or the stroke the record paints with;
    // none when it is off.
    paint_choice element_paint(const attribute_record& a, int on_slot);
    const dash_pattern* dashes_of(const attribute_record& a);
    // The program of `effect` applied to `target`: one per effect, or per
    // effect and viewport for a mask whose region is a share of the
    // target's viewport.
    const effect_program* program_of(effect_element& effect, const element& target);
    // The element as the measure walk sees it, with its own state.
    std::int32_t measure_fragment(graphic_element& target);
    // A fresh record resolved from the element's ancestors and the element,
    // with no paint transform and no current effect: the state in which
    // content drawn apart from its referrer (an effect's, a marker's)
    // starts.
    void start_state_of(element& origin);
    // The effect's content as its offscreen drawing resolves it.
    std::int32_t content_fragment(effect_element& effect);
    // One use of `effect` on `target`, standing for the effect `place` of
    // the element's own chain: the element's drawing goes on after that.
    void record_use(effect_element& effect, graphic_element& target, unsigned cover, int place);
    // The clip path that cuts `effect`'s coverage, null for none (and for
    // one whose coverage is being compiled further up, which is ignored
    // there); `loops` when following it would exceed the walk's budget,
    // which cuts everything.
    effect_element* cut_of(const effect_element& effect, bool& loops);
    // The marker's content as a fragment, in the placed marker's
    // coordinates, drawn in the state the marker's ancestors give it.
    std::int32_t marker_fragment(marker_element& marker);
    // Copies the current glyph outline into the tree; its first vertex.
    unsigned copy_outline(unsigned start);

    render_tree_builder& builder_;
    paint_placements paints_;
    std::unordered_map<const element*, const dash_pattern*> dashes_;
    std::map<std::tuple<const effect_element*, double, double>, const effect_program*> programs_;
    std::unordered_map<const effect_element*, std::int32_t> contents_;
    // Contents compiled inside another content are not shared: what is
    // left out of them depends on which content is being drawn.
    int content_depth_ = 0;
    // Clip path contents being compiled, and the effects whose uses are.
    int clip_depth_ = 0;
    std::vector<const effect_element*> cutting_;
    // Targets drawn once and placed again wherever a use draws them in the
    // same state: only those that follow no reference of their own, whose
    // drawing can't depend on the way the walk came to them.
    std::map<shared_key, kept_fragment> shared_;
    std::vector<shared_visit> open_shared_;
    // Marker contents compiled once and placed at every vertex that names
    // them: those that follow or refuse no reference of their own.
    std::unordered_map<const marker_element*, std::int32_t> markers_;
    // Those that borrow the paint their path lends, for each paint lent.
    std::map<std::pair<const marker_element*, int>, std::int32_t> lending_markers_;
    context_paints lent_;
    // Where each use that lends its paint opened its group, and how much
    // had been borrowed then.
    struct open_lending {
        std::uint32_t node;
        unsigned borrowed;
    };
    std::vector<open_lending> lending_;
    int refused_ = 0;
};

} // namespace dorlin
