/*
 * Keeps a stack of the paints that elements lend to what they draw, and answers borrowing fills
 * and strokes from its top. Entering resolves the owner's fill and stroke into plain values, and
 * gives the pair a number that depends on the stack around it. Borrowing turns a lent paint into a
 * paint_choice with the level and shift that lead back to the lender's space. Each enter needs its
 * leave, or later drawings borrow from the wrong lender.
 */
#include "compile/context_paints.hpp"

#include "document/attribute_record.hpp"
#include "document/elements/paint/paint_server.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "document/visit_context.hpp"

#include <cmath>
#include <tuple>

namespace dorlin {

namespace {

// Paints that agree in all of these compare as equal, and equal contexts in the same stack share a
// number. A field that changes the drawing must therefore be listed here.
auto fields(const lent_paint& p)
{
    const agg::rect_d& b = p.placement.box;
    return std::tie(p.kind, p.argb, p.server, p.placement.on_box, b.x1, b.y1, b.x2, b.y2, p.level, p.shift.x,
                    p.shift.y);
}

} // namespace

bool lent_paint::operator<(const lent_paint& o) const { return fields(*this) < fields(o); }

bool paint_context::operator<(const paint_context& o) const
{
    return std::tie(fill, stroke) < std::tie(o.fill, o.stroke);
}

void context_paints::enter(const visit_context& context, const attribute_record& record, graphic_element& owner,
                           const agg::point_d& moved)
{
    // The move brought back through the transform's linear part: how far a
    // point of the content lies from the same point of the owner's space.
    agg::point_d shift(0.0, 0.0);
    // With an owner scaled by 2 and a move of (10, 0), the shift is (5, 0). The translation is
    // cleared because a move is a distance, not a point. A transform that can't be inverted leaves
    // the shift at zero.
    if (moved.x != 0.0 || moved.y != 0.0) {
        agg::trans_affine linear = owner.transform();
        linear.tx = linear.ty = 0.0;
        const double det = linear.determinant();
        if (std::isfinite(det) && det != 0.0) {
            shift = moved;
            linear.inverse_transform(&shift.x, &shift.y);
        }
    }
    paint_context lent;
    lent.fill = lend(context, record, slot::fill_on, owner, shift);
    lent.stroke = lend(context, record, slot::stroke_on, owner, shift);
    // stack_id() is read before the push, so the key holds the number of the enclosing stack. A
    // known pair keeps its number; a new one takes the map's size, giving 0, 1, 2 and so on, which
    // stays unique as long as entries aren't removed.
    const auto numbered = numbers_.try_emplace({stack_id(), lent}, int(numbers_.size())).first;
    stack_.push_back({lent, numbered->second});
}

lent_paint context_paints::lend(const visit_context& context, const attribute_record& record, int on_slot,
                                graphic_element& owner, const agg::point_d& shift) const
{
    lent_paint lent;
    if (!(record.present(on_slot) && record.flag(on_slot))) return lent;
    // Relies on the kind and colour slots following directly after the on slot, for fill and
    // stroke alike.
    const int kind_slot = on_slot + 1, colour_slot = on_slot + 2;
    const int server_slot = on_slot == slot::fill_on ? slot::fill_server : slot::stroke_server;
    const std::uint32_t kind = record.present(kind_slot) ? record.value(kind_slot) : 0u;
    if (kind == paint_kind::context_fill || kind == paint_kind::context_stroke) {
        // Lent on as it was borrowed: one context space further out.
        if (stack_.empty()) return lent;
        // A paint at level 0 for the outer lender becomes level 1 here, and it keeps the shift of
        // the element that first lent it.
        lent = kind == paint_kind::context_fill ? stack_.back().lent.fill : stack_.back().lent.stroke;
        ++lent.level;
        return lent;
    }
    if (paint_kind::names_server(kind)) {
        const element* named =
            record.present(server_slot) ? context.element_at(record.index(server_slot), element_family::painter) : nullptr;
        const auto* server = static_cast<const paint_server*>(named);
        if (server && server->prepared()) {
            lent.kind = paint_choice::server;
            lent.server = server;
            lent.placement = placement_on(*server, owner);
            // The box is measured in the content's space; in the owner's
            // it stands moved by the shift.
            if (lent.placement.on_box) {
                lent.placement.box.x1 += shift.x;
                lent.placement.box.x2 += shift.x;
                lent.placement.box.y1 += shift.y;
                lent.placement.box.y2 += shift.y;
            }
            lent.shift = shift;
            return lent;
        }
        // A server that isn't prepared lends nothing when it is named alone; the kinds with a
        // fallback go on to their colour.
        if (kind == paint_kind::server) return lent;
    }
    const bool current = kind == paint_kind::current_colour || kind == paint_kind::server_or_current;
    const int from = current ? slot::color : colour_slot;
    if ((current || kind == paint_kind::colour || kind == paint_kind::server_or_colour) && record.present(from)) {
        lent.kind = paint_choice::colour;
        lent.argb = record.colour(from);
    }
    return lent;
}

paint_choice context_paints::borrow(const visit_context& context, std::uint32_t kind, double opacity,
                                    paint_placements& paints, render_tree_builder& builder)
{
    paint_choice choice;
    choice.opacity = opacity;
    if (stack_.empty()) return choice;
    // Counted even if the lent paint is none, since another lender could change the drawing.
    // Outside all contexts nothing is counted.
    ++borrowed_;
    const lent_paint& lent = kind == paint_kind::context_fill ? stack_.back().lent.fill : stack_.back().lent.stroke;
    // The lent paint lies in its lender's space, the context space just
    // around this drawing, or further out by the lender's own level.
    choice.context_level = lent.level + 1;
    choice.shift_x = lent.shift.x;
    choice.shift_y = lent.shift.y;
    if (lent.kind == paint_choice::colour) {
        choice.kind = paint_choice::colour;
        choice.argb = lent.argb;
        // The top byte of the packed colour is its alpha: 0x80FF0000 gives 128, which is combined
        // with the borrower's opacity.
        choice.opacity = opacity_with_alpha(opacity, agg::int8u(lent.argb >> 24));
    } else if (lent.kind == paint_choice::server) {
        choice.kind = paint_choice::server;
        choice.source = paints.source_placed(context, *lent.server, lent.placement, opacity, builder);
    }
    return choice;
}

} // namespace dorlin
