/*
 * Turns the paint servers that fills and strokes name into paint sources for the render tree.
 * Placing comes first: place records, per server, the box of the element being painted, and
 * source_of later looks that placement up and asks source_placed for a source. Sources are kept by
 * server, box and opacity, and gradient ramps by server, so repeated uses share them. The free
 * functions at the end work out the matrices, ramp and tile from a server and its placement.
 */
#include "compile/paint_placement.hpp"

#include "base/viewport_mapping.hpp"
#include "compile/compiled_patterns.hpp"
#include "compile/element_bounds.hpp"
#include "compile/render_tree_builder.hpp"
#include "document/attribute_record.hpp"
#include "document/elements/paint/pattern_element.hpp"
#include "document/elements/paint/radial_gradient_element.hpp"
#include "document/elements/paint/stop_element.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "document/visit_context.hpp"

#include <vector>

namespace dorlin {

namespace {

// (0, 0) -> (x1, y1) and (1, 1) -> (x2, y2).
agg::trans_affine box_mapping(const agg::rect_d& box)
{
    // Scaling has to come before the translation, or the box's corner would be scaled as well. For
    // a box from (10, 20) to (40, 60), (1, 1) becomes (30, 40) and then (40, 60).
    agg::trans_affine m = agg::trans_affine_scaling(box.x2 - box.x1, box.y2 - box.y1);
    m *= agg::trans_affine_translation(box.x1, box.y1);
    return m;
}

// The corner (u, v) of the unit square on the element's box.
void onto_box(const agg::rect_d& box, double& x, double& y)
{
    // Does to one point, in place, what box_mapping does as a matrix: on a box from x 10 to 40,
    // 0.25 becomes 17.5.
    x = box.x1 + x * (box.x2 - box.x1);
    y = box.y1 + y * (box.y2 - box.y1);
}

std::shared_ptr<const paint_source> placed_pattern_paint(const visit_context& context, const pattern_element& server,
                                                         const server_placement& placement, double opacity)
{
    if (server.viewport() && !server.viewport()->shows_something()) return nullptr;
    // The content kept for the pattern when it was prepared.
    const compiled_patterns* patterns = compiled_patterns::of(context);
    // The placed pattern takes a share in the content, so the tree lives as long as the paint that
    // draws it.
    std::shared_ptr<const render_tree> content = patterns ? patterns->content_of(server) : nullptr;
    if (!content) return nullptr;
    return std::make_shared<const paint_source>(
        paint_source{placed_pattern{std::move(content), pattern_tile(server, placement), opacity}});
}

} // namespace

server_placement placement_on(const paint_server& server, graphic_element& owner)
{
    // The box is worked out just for servers that use it, since finding it may mean measuring the
    // owner; otherwise the placement stays off the box.
    server_placement placement;
    if (server.uses_box()) {
        placement.on_box = true;
        placement.box = bounding_box(owner);
    }
    return placement;
}

void paint_placements::place(const visit_context& context, const attribute_record& record, graphic_element& owner)
{
    place_server(context, record, slot::fill_on, slot::fill_kind, slot::fill_server, owner);
    place_server(context, record, slot::stroke_on, slot::stroke_kind, slot::stroke_server, owner);
}

void paint_placements::place_server(const visit_context& context, const attribute_record& record, int on_slot,
                                    int kind_slot, int server_slot, graphic_element& owner)
{
    if (!record.flag(on_slot) || !paint_kind::names_server(record.value(kind_slot))) return;
    // Only paint servers answer to "painter".
    const auto* server =
        static_cast<const paint_server*>(context.element_at(record.index(server_slot), element_family::painter));
    // Keyed by the server alone: placing it for another owner replaces the earlier box. An
    // element's sources must therefore be asked for before the next owner of the same server is
    // placed.
    if (server) placements_[server] = placement_on(*server, owner);
}

bool paint_placements::source_of(const visit_context& context, const attribute_record& record, int server_slot,
                                 double opacity, render_tree_builder& builder, const paint_source*& source)
{
    // The two results differ: false means that no prepared server is named, while true with a null
    // source means that there is one but it paints nothing.
    source = nullptr;
    const element* named =
        record.present(server_slot) ? context.element_at(record.index(server_slot), element_family::painter) : nullptr;
    const auto* server = static_cast<const paint_server*>(named);
    if (!server || !server->prepared()) return false;
    const auto placed = placements_.find(server);
    // A server that was never placed gets the default placement, as if it did not use the box.
    const server_placement placement = placed != placements_.end() ? placed->second : server_placement{};
    source = source_placed(context, *server, placement, opacity, builder);
    return true;
}

const paint_source* paint_placements::source_placed(const visit_context& context, const paint_server& server,
                                                    const server_placement& placement, double opacity,
                                                    render_tree_builder& builder)
{
    const agg::rect_d& b = placement.box;
    const bool boxed = placement.on_box;
    // A server stretched over a box without area paints nothing.
    if (boxed && !(b.x2 > b.x1 && b.y2 > b.y1)) return nullptr;
    // Off the box the coordinates are zeroed, so elements of any size share one source per server
    // and opacity. On the box, the same server and opacity with equal boxes share one.
    const paint_key key{&server, boxed, boxed ? b.x1 : 0, boxed ? b.y1 : 0, boxed ? b.x2 : 0, boxed ? b.y2 : 0, opacity};
    auto found = paints_.find(key);
    if (found == paints_.end()) {
        std::shared_ptr<const paint_source> made = make(context, server, placement, opacity);
        // Null is stored as well, so a server that yields no paint is not tried again for the same
        // key. The builder keeps the source itself; the map holds a plain pointer to it, which is
        // good only while the builder's tree keeps it.
        found = paints_.emplace(key, made ? builder.keep(std::move(made)) : nullptr).first;
    }
    return found->second;
}

std::shared_ptr<const paint_source> paint_placements::make_gradient(const gradient& server,
                                                                  const server_placement& placement, double opacity)
{
    // Without stops a gradient paints as `none`.
    if (server.stops().empty()) return nullptr;
    placed_gradient placed;
    placed.spread = server.spread();
    if (const auto* radial = kind_cast<const radial_gradient_element>(&server, element_kind::radial_gradient)) {
        placed.shape = radial->paints_cone() ? placed_gradient::cone : placed_gradient::focal;
        placed.r = radial->r();
        placed.fx = radial->fx();
        placed.fy = radial->fy();
        placed.fr = radial->fr();
    }
    placed.matrices = gradient_matrices(server, placement);
    // The kept ramp is the one built from the stops, before flattening or opacity, so that one
    // entry serves each opacity the gradient is used with. Those changes go to the ramp of the
    // placed gradient.
    auto ramp = ramps_.find(&server);
    if (ramp == ramps_.end()) ramp = ramps_.emplace(&server, gradient_ramp(server)).first;
    placed.ramp = ramp->second;
    if (server.paints_last_stop()) placed.ramp.flatten_to_last();
    if (opacity != placed.ramp.applied_opacity()) placed.ramp.apply_opacity(opacity);
    return std::make_shared<const paint_source>(paint_source{std::move(placed)});
}

std::shared_ptr<const paint_source> paint_placements::make(const visit_context& context, const paint_server& server,
                                                         const server_placement& placement, double opacity)
{
    // Checked again here because source_placed can be reached without source_of.
    if (!server.prepared()) return nullptr;
    if (server.is_a(element_family::gradient))
        return make_gradient(static_cast<const gradient&>(server), placement, opacity);
    if (server.is_a(element_kind::pattern))
        return placed_pattern_paint(context, static_cast<const pattern_element&>(server), placement, opacity);
    return nullptr;
}

paint_matrices gradient_matrices(const gradient& server, const server_placement& placement)
{
    paint_matrices m;
    m.geometry = server.geometry_matrix();
    // Inverted to lead from user space back to the unit square: on a box from (10, 20) to (40,
    // 60), (25, 40) becomes (0.5, 0.5). This needs a box with area, which source_placed makes sure
    // of before it calls make.
    if (placement.on_box) m.box = ~box_mapping(placement.box);
    m.user = server.user_transform();
    return m;
}

colour_ramp gradient_ramp(const gradient& server)
{
    std::vector<ramp_stop> stops;
    stops.reserve(server.stops().size());
    for (const stop_element* stop : server.stops()) stops.push_back({stop->offset(), stop->colour()});
    colour_ramp ramp;
    ramp.build(stops);
    return ramp;
}

pattern_placement pattern_tile(const pattern_element& server, const server_placement& placement)
{
    pattern_placement p;
    p.tile = server.written_tile();
    const bool box_content = server.content_units() == paint_server::box_units;
    // Tile units and content units are separate choices. A written tile from (0, 0) to (0.5, 0.5)
    // on a box from (10, 20) to (40, 60) becomes (10, 20) to (25, 40).
    if (placement.on_box && server.units() == paint_server::box_units) {
        onto_box(placement.box, p.tile.x1, p.tile.y1);
        onto_box(placement.box, p.tile.x2, p.tile.y2);
    }
    // A view box fits the content into the tile whatever the content units.
    if (const view_box* box = server.viewport()) {
        p.content_to_tile = viewport_mapping(*box, p.tile, server.aspect());
    } else {
        // Content in box units is scaled by the box's size, not the tile's: by 30 and 40 for that
        // same box. The move to the tile's corner follows in either case, and comes last so that
        // it is not scaled.
        if (box_content && placement.on_box)
            p.content_to_tile = agg::trans_affine_scaling(placement.box.x2 - placement.box.x1,
                                                          placement.box.y2 - placement.box.y1);
        p.content_to_tile *= agg::trans_affine_translation(p.tile.x1, p.tile.y1);
    }
    // C is kept inverted; unset, the tile space is the user space.
    if (!unset_transform(server.user_transform())) p.tile_to_user = ~server.user_transform();
    return p;
}

} // namespace dorlin
