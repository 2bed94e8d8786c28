/*
 * Fits an image's picture into its viewport and draws the part that shows as one rectangle. The
 * geometry waits for end_element, so the attributes may come in any order, but all must be read by
 * then. Its results are a rectangle path and the placement in placed_, which render hands to the
 * canvas. A path id of -1 means nothing shows, and render then steps over the element.
 */
#include "document/elements/structure/image_element.hpp"

#include "document/loader_services.hpp"
#include "document/attribute_record.hpp"
#include "document/elements/shapes/shape_lengths.hpp"
#include "document/elements/shapes/shape_paths.hpp"
#include "document/canvas.hpp"
#include "base/viewport_mapping.hpp"

#include <algorithm>
#include <cstring>

namespace dorlin {

void image_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "xlink:href") == 0) picture_ = loader.load_picture(value);
    else if (std::strcmp(name, "preserveAspectRatio") == 0) ratio_ = read_aspect_ratio(value);
    else if (std::strcmp(name, "width") == 0 || std::strcmp(name, "height") == 0) {
        // "auto" leaves the size to the picture; any length, 0 included,
        // is the size (and 0 draws nothing).
        const bool width = name[0] == 'w';
        const bool given = std::strcmp(value, "auto") != 0;
        (width ? width_given_ : height_given_) = given;
        (width ? width_ : height_) = 0;
        if (given)
            read_length_field(loader, *this,
                              {{"width", &width_, length_axis::horizontal}, {"height", &height_, length_axis::vertical}},
                              name, value);
    } else if (!read_length_field(loader, *this, {{"x", &x_, length_axis::horizontal}, {"y", &y_, length_axis::vertical}},
                                  name, value))
        graphic_element::set_attribute(loader, name, value);
}

void image_element::end_element(loader_services& loader)
{
    graphic_element::end_element(loader);
    // The rectangle is made once: a later call finds the id set and keeps the placement.
    if (path_id_ != -1 || picture_.empty()) return;
    if (negative_size({width_, height_})) {
        set_display(false);
        return;
    }
    const double own_width = picture_.width(), own_height = picture_.height();
    double w = width_, h = height_;
    if (!width_given_ && !height_given_) {
        w = own_width;
        h = own_height;
    } else if (!width_given_) {
        // The missing side follows the picture's proportions: a 200 by 100 picture given just a
        // height of 50 gets a width of 50 * 200 / 100 = 100.
        w = h * own_width / own_height;
    } else if (!height_given_) {
        h = w * own_height / own_width;
    }
    // Negated so that a NaN, as 0 / 0 gives, is turned away along with zero.
    if (!(w > 0 && h > 0)) return;
    const agg::rect_d port(x_, y_, x_ + w, y_ + h);
    placed_.port = path_box{port.x1, port.y1, port.x2, port.y2};
    // The picture's own box on the viewport: sliced, the picture covers
    // more than its viewport, which cuts it; met, only a part of it. A
    // document shows what lies in its box, as a picture of it would.
    view_box own{0, 0, own_width, own_height};
    if (picture_.raster) {
        placed_.raster = picture_.raster;
    } else {
        const agg::rect_d& b = picture_.document->box();
        own = view_box{b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1};
        placed_.document = picture_.document;
    }
    const agg::trans_affine to_user = viewport_mapping(own, port, ratio_);
    (picture_.raster ? placed_.picture_to_user : placed_.document_to_user) = to_user;
    const path_box covered = path_box{own.x, own.y, own.x + own.width, own.y + own.height}.transformed(to_user);
    // The overlap of viewport and fitted picture. In a 100 by 100 viewport, a 200 by 100 picture
    // covers 200 by 100 when sliced, of which 100 by 100 shows; met, it covers 100 by 50, all of
    // it shown.
    const path_box shown{std::max(placed_.port.x1, covered.x1), std::max(placed_.port.y1, covered.y1),
                         std::min(placed_.port.x2, covered.x2), std::min(placed_.port.y2, covered.y2)};
    placed_.port = shown;
    if (shown.empty() || !(shown.x2 > shown.x1 && shown.y2 > shown.y1)) return;
    path_id_ = int(make_rect(loader.paths(), shown.x1, shown.y1, shown.x2 - shown.x1, shown.y2 - shown.y1, 0, 0));
}

unsigned image_element::render(canvas& target)
{
    const unsigned after = unsigned(last_index() + 1);
    if (!display() || path_id_ == -1) return after;
    // A copy, so the element's own attributes don't reach the canvas's record.
    attribute_record own = target.record();
    apply_own_attributes(target, own);
    target.draw_image(unsigned(path_id_), transform(), own, placed_);
    return after;
}

} // namespace dorlin
