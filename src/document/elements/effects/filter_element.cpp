/*
 * Reads a filter's region, units and reference, settles them once, and runs its primitives. visit
 * leads prepare mode to resolve and filter mode to process, while measure and paint step over the
 * subtree. The region's fields hold their settled values only after resolve, which first takes
 * what is missing from the referenced filter. render_with_effect is the way in for an element that
 * uses the filter, and draw_content draws the filter's own children. Flags stop references that
 * form a circle and a filter used inside its own content.
 */
#include "document/elements/effects/filter_element.hpp"

#include "document/loader_services.hpp"
#include "document/elements/effects/filter_primitive.hpp"
#include "document/elements/effects/filter_run.hpp"
#include "document/attribute_record.hpp"
#include "document/attribute_table.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "document/canvas.hpp"
#include "syntax/length.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Holds a flag up for a scope.
class flag_guard {
public:
    explicit flag_guard(bool& flag) : flag_(flag) { flag_ = true; }
    // The flag is lowered, not put back to its earlier state, so a second guard on the same flag
    // would end the first one's hold early.
    ~flag_guard() { flag_ = false; }
    flag_guard(const flag_guard&) = delete;
    flag_guard& operator=(const flag_guard&) = delete;

private:
    bool& flag_;
};

void read_units(const char* value, int& field)
{
    if (is(value, "objectBoundingBox")) field = effect_units::object_bounding_box;
    else if (is(value, "userSpaceOnUse")) field = effect_units::user_space;
}

constexpr double degenerate_size = 1e-9;

// The region attribute's place among the sides, -1 for another name.
int side_of(const char* name)
{
    // The order matters: region_in takes even places as horizontal and odd ones as vertical, and
    // places 2 and 3 as the size.
    const char* const sides[4] = {"x", "y", "width", "height"};
    for (int k = 0; k < 4; ++k)
        if (is(name, sides[k])) return k;
    return -1;
}

} // namespace

void filter_element::read_region_units(const char* value)
{
    read_units(value, given_.units[0]);
    // An unknown keyword leaves the field alone, so the units count as given only once a known one
    // has been read.
    given_.given[4] = given_.units[0] >= 0;
}

void filter_element::read_content_units(const char* value)
{
    read_units(value, given_.units[1]);
    given_.given[5] = given_.units[1] >= 0;
}

void filter_element::append_step(loader_services& loader, std::unique_ptr<element> step)
{
    // The step is ended as soon as it is adopted, so its attributes must be set before it is
    // passed in.
    loader.adopt(std::move(step))->end_element(loader);
}

void filter_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    bool relative = false;
    if (is(name, "filterUnits")) read_region_units(value);
    else if (is(name, "primitiveUnits")) read_content_units(value);
    else if (is(name, "xlink:href")) reference_ = loader.resolve_reference(value);
    else if (const int side = side_of(name); side >= 0) {
        given_.sides[side] = to_length(value, &relative);
        given_.percent[side] = relative;
        given_.given[side] = true;
    }
    else if (is(name, "color-interpolation-filters")) color_interpolation_ = read_color_interpolation(value);
    else if (is(name, "flood-color")) flood_colour_.read(value);
    else if (is(name, "lighting-color")) lighting_colour_.read(value);
    else effect_element::set_attribute(loader, name, value);
}

unsigned filter_element::visit(visit_context& context)
{
    // The row just past this subtree, which tells the caller where to go on.
    const unsigned after = unsigned(last_index() + 1);
    switch (context.mode()) {
    case visit_mode::prepare: resolve(context); return after;
    case visit_mode::filter: process(context); return after;
    case visit_mode::measure:
    case visit_mode::paint: return after;
    default: return effect_element::visit(context);
    }
}

const colour_property* filter_element::own_colour(const char* name) const
{
    if (is(name, "flood-color")) return &flood_colour_;
    if (is(name, "lighting-color")) return &lighting_colour_;
    return nullptr;
}

bool filter_element::degenerate_region() const
{
    return std::fabs(width_) <= degenerate_size || std::fabs(height_) <= degenerate_size;
}

bool filter_element::region_of_viewport() const
{
    return of_viewport_[0] || of_viewport_[1] || of_viewport_[2] || of_viewport_[3];
}

filter_element::placed_region filter_element::region_in(double viewport_width, double viewport_height) const
{
    placed_region r;
    r.units = given_units_;
    // Sides that depend on the viewport are kept as fractions: in a viewport 500 wide, the default
    // x of -0.1 becomes -50 and the default width of 1.2 becomes 600.
    for (int k = 0; k < 4; ++k)
        r.sides[k] = given_sides_[k] * (of_viewport_[k] ? (k % 2 == 0 ? viewport_width : viewport_height) : 1.0);
    // Without a region the effect reaches 10 % beyond the element's box on
    // every side.
    if (std::fabs(r.sides[2]) <= degenerate_size || std::fabs(r.sides[3]) <= degenerate_size) {
        // One size near 0 is enough to drop the whole region, the given x, y and units included.
        r = placed_region{};
        r.units = effect_units::object_bounding_box;
    }
    return r;
}

void filter_element::inherit(const filter_element& from)
{
    for (int k = 0; k < 6; ++k) {
        // The filter's own attribute wins over the referenced one.
        if (given_.given[k] || !from.given_.given[k]) continue;
        if (k < 4) {
            given_.sides[k] = from.given_.sides[k];
            given_.percent[k] = from.given_.percent[k];
        } else given_.units[k - 4] = from.given_.units[k - 4];
        // Marking it as given passes it on: a filter that refers to this one takes it in turn.
        given_.given[k] = true;
    }
}

void filter_element::inherit_color_interpolation(const visit_context& context)
{
    // The nearest ancestor with a setting wins, as the walk stops once the value is no longer
    // negative. Within one ancestor the loop runs to the end so that a later entry overrides an
    // earlier one.
    for (const element* up = parent(); up && color_interpolation_ < 0; up = up->parent()) {
        if (up->first_attribute() == -1) continue;
        // The last entry of an element's run is the one in force.
        for (int i = up->first_attribute(); i <= up->last_attribute(); ++i) {
            const attribute_entry* a = context.attribute_at(i);
            if (a && a->slot == slot::color_interpolation_filters) color_interpolation_ = int(a->value);
        }
    }
}

void filter_element::resolve(visit_context& context)
{
    // A filter that is ready is not worked out again, and one still being resolved ends a circle
    // of references here.
    if (ready() || resolving_) return;
    flag_guard on_chain(resolving_);
    // The cast is unchecked and relies on the family asked for.
    auto* from = static_cast<filter_element*>(context.element_at(reference_, element_family::filter));
    if (from && from != this) {
        // The other filter goes first so that its given_ already holds what it took from further
        // along the chain.
        from->resolve(context);
        // An element further up the same chain is not taken from.
        if (!from->resolving_) inherit(*from);
    }
    // The referenced filter has no say in this, since inherit copies only sides and units.
    inherit_color_interpolation(context);
    // A side nobody gives is 0; units nobody gives take their defaults.
    given_units_ = given_.given[4] ? given_.units[0] : effect_units::object_bounding_box;
    content_units_ = given_.given[5] ? given_.units[1] : effect_units::user_space;
    for (int k = 0; k < 4; ++k) {
        // Defaults go into separate fields, so given_ keeps only what was written or inherited and
        // a filter referring to this one doesn't take a default for a given side.
        given_sides_[k] = given_.sides[k];
        of_viewport_[k] = false;
        if (!defaults_each_side()) continue;
        bool percent = given_.percent[k];
        if (!given_.given[k]) {
            // These reach from -10 % to 110 % on each axis.
            given_sides_[k] = k < 2 ? -0.1 : 1.2;
            percent = true;
        }
        // Only user space needs the viewport; in box units the fraction is already the right
        // measure.
        of_viewport_[k] = percent && given_units_ == effect_units::user_space;
    }
    // given_sides_ keeps the unscaled numbers, so region_in can be asked again for another
    // viewport size.
    const placed_region own = region_in(viewport_[0], viewport_[1]);
    region_units_ = own.units;
    x_ = own.sides[0];
    y_ = own.sides[1];
    width_ = own.sides[2];
    height_ = own.sides[3];
    // The children are visited once the region is settled, and ready is set only after them.
    walk_subtree(context);
    set_ready(true);
}

unsigned filter_element::process(visit_context& context)
{
    const unsigned after = unsigned(last_index() + 1);
    // A context's class is tested, not assumed from its mode (visit_context).
    auto* effect = dynamic_cast<filter_run*>(&context);
    // Contexts of another class run nothing, and a filter already running is passed over, which
    // ends a circle of references.
    if (!effect || effect->running(*this)) return after;
    effect->set_running(*this, true);
    // The destructor clears the running mark on each way out, exceptions included.
    struct done {
        filter_run& effect;
        const filter_element& e;
        ~done() { effect.set_running(e, false); }
    } running{*effect, *this};
    if (first_child_index() != -1) return walk_subtree(context);
    // A filter without primitives of its own runs those of the filter it
    // refers to.
    if (auto* other = static_cast<filter_element*>(context.element_at(reference_, element_family::filter))) {
        context.entering(*other);
        // The other filter is visited with the same context, so it lands in process again and may
        // follow its own reference.
        other->visit(context);
    }
    return after;
}

void filter_element::draw_content(canvas& on)
{
    flag_guard drawing(drawing_content_);
    // The children in row order, as walk_subtree visits them, each one
    // the element lets draw.
    int first = first_child_index();
    // Without children i starts past the last row and the loop doesn't run.
    unsigned i = first == -1 ? unsigned(last_index() + 1) : unsigned(first);
    while (int(i) <= last_index()) {
        element* e = on.element_at(int(i));
        if (!e || e->has_document_position()) {
            ++i;
        } else if (!draws_child(*e, on)) {
            // Past the child's subtree.
            i = std::max(unsigned(e->last_index() + 1), i + 1);
        } else {
            on.entering(*e);
            const unsigned next = e->visit(on);
            // The index moves on by at least one row whatever visit returns, so the loop must end.
            i = next > i ? next : i + 1;
        }
    }
}

// The recording canvas is asked before anything is drawn, and only record_effect gets cover; the
// plain path doesn't use it.
void filter_element::render_with_effect(graphic_element& target, canvas& on, unsigned cover)
{
    // Applied inside its own content: that use draws nothing.
    if (drawing_content_) return;
    // A canvas that records effect uses (the compile) takes it whole.
    if (on.record_effect(*this, target, cover)) return;
    // Any other canvas gets the element as it is.
    const int outer = on.current_effect();
    // The target is drawn with this filter as the current effect, and the earlier one is put back
    // afterwards so that nested uses work.
    on.set_current_effect(index());
    target.visit(on);
    on.set_current_effect(outer);
}

} // namespace dorlin
