/*
 * Applies an effect by running its steps in order over buffers they share by name, then laying the
 * unnamed buffer onto the canvas. Region and buffers live in a req_filter made anew for each
 * application, so nothing carries over between runs.
 */
#include "effects/compiled_effect.hpp"

#include "effects/composite.hpp"
#include "effects/filter_element.hpp"
#include "effects/filter_primitive.hpp"
#include "effects/req_filter.hpp"
#include "render/raster_canvas.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

// Coordinates of the draw area as whole pixels, halves away from zero.
int nearest_pixel(double v) { return int(std::round(std::fmax(-1e9, std::fmin(1e9, v)))); }

} // namespace

// The last initializer reads steps_, not the moved-from parameter, so steps_ must be declared
// before hides_element_.
compiled_effect::compiled_effect(const filter_element& element, std::vector<const filter_primitive*> steps)
    : element_(element), steps_(std::move(steps)),
      hides_element_(steps_.empty() && std::strcmp(element.name(), "filter") == 0)
{
}

bool compiled_effect::reads_content() const
{
    for (const filter_primitive* s : steps_)
        if (s->reads_content()) return true;
    return false;
}

void compiled_effect::apply(const effect_application& place) const
{
    if (hides_element_) return;
    // Tested before the req_filter is built, because its constructor may have to measure the
    // element.
    if (place.culls() && !req_filter::may_reach_canvas(element_, place)) return;
    req_filter effect(element_, place);
    if (effect.region().empty()) return;
    for (const filter_primitive* s : steps_) s->process(effect);
    // If no step has asked for the unnamed buffer, this request draws the element into it.
    named_buffer& result = effect.buffer("");
    raster_canvas& on = place.canvas();
    const agg::rect_d& area = on.draw_area();
    const pixel_rect within{nearest_pixel(area.x1), nearest_pixel(area.y1), nearest_pixel(area.x2),
                            nearest_pixel(area.y2)};
    composite(on.target(), result.image()->rbuf(), effect.region().x, effect.region().y, within, place.target().cover);
}

} // namespace dorlin
