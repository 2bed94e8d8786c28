/*
 * Shared attribute reading and one-time preparation of paint servers. A prepare visit calls
 * prepare, which reaches set_up_once; that prepares the referenced server through its own visit,
 * inherits from it, and only then defaults the units and walks the children. Two things bound the
 * recursion: the mark of servers on the current walk and a chain counter shared through the
 * element table.
 */
#include "document/elements/paint/paint_server.hpp"

#include "document/loader_services.hpp"
#include "document/element_table.hpp"
#include "document/visit_context.hpp"
#include "syntax/transform_reader.hpp"


namespace dorlin {

namespace {

// Preparing follows xlink:href chains by recursion; longer chains stop
// there, so a long chain can't exhaust the stack.
constexpr int max_chain = loader_services::max_depth;

} // namespace

unsigned paint_server::visit(visit_context& context)
{
    const visit_mode mode = context.mode();
    if (mode == visit_mode::prepare) {
        prepare(context);
        // set_up_once has walked the children already, so the walk goes on behind the subtree.
        return after();
    }
    // The content of a paint server is drawn only through the server.
    if (draws(mode)) return after();
    return element::visit(context);
}

void paint_server::read_units(const char* value, int& units)
{
    if (std::strcmp(value, "objectBoundingBox") == 0) units = box_units;
    else if (std::strcmp(value, "userSpaceOnUse") == 0) units = user_units;
}

void paint_server::set_attribute(loader_services& loader, const char* name, const char* value)
{
    bool changed = false;
    // A changed origin means the stored inverse is out of date and has to be made again.
    if (!origin_.read(loader, *this, name, value, changed)) element::set_attribute(loader, name, value);
    else if (changed) turn_user_transform();
}

void paint_server::read_user_transform(const char* value)
{
    origin_.declare(parse_transfrom(value));
    has_declared_ = true;
    turn_user_transform();
}

void paint_server::turn_user_transform()
{
    if (!has_declared_) return;
    // Rebuilt from the declared transform each time, so transform and origin may come in either
    // order. Without a declared transform user_ stays all zero, which counts as unset.
    user_ = ~origin_.turned();
}

void paint_server::inherit_units_and_transform(const paint_server& other)
{
    if (units_ == unset_units && other.units_ != unset_units) units_ = other.units_;
    if (content_units_ == unset_units && other.content_units_ != unset_units) content_units_ = other.content_units_;
    if (unset_transform(other.user_)) {
        // With no transform on either side this one becomes the identity.
        if (unset_transform(user_)) user_.reset();
    } else if (unset_transform(user_)) {
        user_ = other.user_;
    }
}

void paint_server::inherit(visit_context&, paint_server& other) { inherit_units_and_transform(other); }

void paint_server::prepare(visit_context& context) { set_up_once(context); }

void paint_server::set_up_once(visit_context& context)
{
    if (set_up_) return;
    // Marks this server as being walked, so a chain that leads back here finds on_walk() true and
    // stops.
    walk_guard guard(*this);
    auto* other = static_cast<paint_server*>(context.element_at(reference_, element_family::painter));
    element_table* table = context.elements();
    if (other && table && !other->on_walk()) {
        int& chain_length = table->counters().server_chain_length;
        // The counter rises only around the nested visit, so it holds the current depth of the
        // chain, not a total.
        if (!other->set_up_ && chain_length < max_chain) {
            ++chain_length;
            context.entering(*other);
            other->visit(context);
            --chain_length;
        }
        // A server left out by the length limit isn't set up, and nothing is taken from it.
        if (other->set_up_) inherit(context, *other);
    }
    // Defaults come after inheriting, which fills only units that are still unset.
    if (units_ == unset_units) units_ = box_units;
    if (content_units_ == unset_units) content_units_ = user_units;
    visit_children(context);
    set_up_ = true;
}

} // namespace dorlin
