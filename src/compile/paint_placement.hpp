// Paint servers take their place on each element that paints with them: a
// server in bounding-box units is stretched over the element's
// untransformed box, one in user space uses the element's user space. A
// server placed for a use, with the opacity of that use, becomes a paint
// source: plain data the renderer draws without the element.
#pragma once

#include "compile/paint_source.hpp"

#include <agg_basics.h>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

namespace dorlin {

class attribute_record;
class gradient;
class graphic_element;
class paint_server;
class pattern_element;
class render_tree_builder;
class visit_context;

// Where a server is placed for one use.
struct server_placement {
    bool on_box = false;
    agg::rect_d box{0, 0, -1, -1};
};

// The paint sources of one compile: each server where the element that
// paints with it next placed it, and one source kept in the tree for each
// server, box and opacity.
class paint_placements {
public:
    // Places the fill's and the stroke's servers that `record` names on
    // `owner`.
    void place(const visit_context& context, const attribute_record& record, graphic_element& owner);
    // Whether `record` names in `server_slot` a server that can paint; if
    // so `source` is its source as placed, for `opacity`, null when it
    // paints nothing there (on a box without area, say).
    bool source_of(const visit_context& context, const attribute_record& record, int server_slot, double opacity,
                   render_tree_builder& builder, const paint_source*& source);
    // The source of `server` as `placement` places it, for `opacity`; null
    // when it paints nothing there.
    const paint_source* source_placed(const visit_context& context, const paint_server& server,
                                      const server_placement& placement, double opacity, render_tree_builder& builder);

private:
    using paint_key = std::tuple<const paint_server*, bool, double, double, double, double, double>;

    void place_server(const visit_context& context, const attribute_record& record, int on_slot, int kind_slot,
                      int server_slot, graphic_element& owner);
    // The server as placed, painting with `opacity` (the fill or stroke
    // opacity, unclamped); null when it can't paint.
    std::shared_ptr<const paint_source> make(const visit_context& context, const paint_server& server,
                                             const server_placement& placement, double opacity);
    std::shared_ptr<const paint_source> make_gradient(const gradient& server, const server_placement& placement,
                                                      double opacity);

    std::map<paint_key, const paint_source*> paints_;
    std::unordered_map<const paint_server*, server_placement> placements_;
    // Each gradient's ramp, built once for all its uses.
    std::unordered_map<const gradient*, colour_ramp> ramps_;
};

// The placement of `server` for an element `owner` paints with it.
server_placement placement_on(const paint_server& server, graphic_element& owner);

// A, B and C of a gradient as placed.
paint_matrices gradient_matrices(const gradient& server, const server_placement& placement);
// The ramp of a gradient's stops, before any opacity of a use.
colour_ramp gradient_ramp(const gradient& server);
// The tile, the content's place in it and the pattern transform as placed.
pattern_placement pattern_tile(const pattern_element& server, const server_placement& placement);

} // namespace dorlin
