// The paint that markers and the content of a use borrow. An element that
// places markers, or a use, lends its fill and its stroke to what it draws
// there: "context-fill" and "context-stroke" paint with them, a server
// placed on the lending element's box and mapped from its user space, at
// the opacity of the element that borrows it. Lent paint that is itself
// borrowed reaches further out. Outside every marker and use nothing is
// lent, and a borrowing fill or stroke paints nothing.
#pragma once

#include "compile/draw_item.hpp"
#include "compile/paint_placement.hpp"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace dorlin {

class attribute_record;
class graphic_element;
class paint_server;
class render_tree_builder;
class visit_context;

// One paint as an element lends it: `level` counts the context spaces
// between the lending element's user space and the space the paint lies
// in (0: its own); a point of that context space lies `shift` away from
// the same point of the space the paint lies in.
struct lent_paint {
    paint_choice::kind_type kind = paint_choice::none;
    packed_argb argb = 0;
    const paint_server* server = nullptr;
    server_placement placement;
    std::uint32_t level = 0;
    agg::point_d shift{0.0, 0.0};

    bool operator<(const lent_paint& o) const;
};

struct paint_context {
    lent_paint fill;
    lent_paint stroke;

    bool operator<(const paint_context& o) const;
};

class context_paints {
    struct entry {
        paint_context lent;
        int id;
    };

public:
    // `owner`, drawing in `record`, lends its paint to what is drawn until
    // leave(). What it draws stands moved by `moved` in its parent's space
    // after its transform (a use's x and y): the owner's own user space is
    // the one before that move.
    void enter(const visit_context& context, const attribute_record& record, graphic_element& owner,
               const agg::point_d& moved = agg::point_d(0.0, 0.0));
    void leave() { stack_.pop_back(); }
    // Names the contexts in force: the same lenders' paint, all the way
    // out, has the same number; -1 for none. Drawings kept for reuse are
    // keyed by it.
    int stack_id() const { return stack_.empty() ? -1 : stack_.back().id; }

    // The choice of a fill or stroke of paint kind `kind` (context_fill or
    // context_stroke) at `opacity`: none outside every context.
    paint_choice borrow(const visit_context& context, std::uint32_t kind, double opacity, paint_placements& paints,
                        render_tree_builder& builder);

    // How many draws have borrowed paint so far: a drawing during which it
    // grew depends on the paint lent to it. note_borrowed() counts a copy
    // of such a drawing placed again.
    unsigned borrowed() const { return borrowed_; }
    void note_borrowed() { ++borrowed_; }

    // Content drawn apart from every referrer (a mask's, a clip path's)
    // borrows nothing: its drawing takes the stack away and gives it back.
    using held = std::vector<entry>;
    held set_aside() { return std::exchange(stack_, {}); }
    void restore(held stack) { stack_ = std::move(stack); }

private:
    lent_paint lend(const visit_context& context, const attribute_record& record, int on_slot, graphic_element& owner,
                    const agg::point_d& shift) const;

    // The contexts in force, innermost last.
    std::vector<entry> stack_;
    // The number of each context met, by the number of the stack it was
    // entered in: each stack is a path in this tree, and its number is
    // that of its innermost context.
    std::map<std::pair<int, paint_context>, int> numbers_;
    unsigned borrowed_ = 0;
};

} // namespace dorlin
