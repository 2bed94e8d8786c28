// "image": a picture (PNG, JPEG or another document) shown in the viewport
// x, y, width, height and fitted into it by preserveAspectRatio. The
// picture is read once, while the element takes its reference, and kept
// immutable; the element draws as its viewport's rectangle, filled with
// the picture (a raster) or showing the document's own drawing.
//
// A size not given, zero or "auto" is the picture's own (a texel or a
// document unit to a user unit), or follows the other side by the
// picture's proportions; a negative size disables the element. A picture
// that can't be had draws nothing and fails nothing.
#pragma once

#include "document/elements/structure/graphic_element.hpp"
#include "document/picture_loading.hpp"
#include "document/placed_image.hpp"
#include "syntax/viewport_reader.hpp"

namespace dorlin {

class image_element : public graphic_element {
public:
    using graphic_element::graphic_element;

    // "x", "y", "width", "height", "preserveAspectRatio", "xlink:href"; the
    // rest as any graphic element.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // Places the picture in its viewport.
    void end_element(loader_services& loader) override;
    unsigned render(canvas& target) override;
    const char* name() const override { return "image"; }
    element_kind kind() const override { return element_kind::image; }
    bool reads_whole_reference() const override { return true; }

    const loaded_picture& picture() const { return picture_; }
    const placed_image& placed() const { return placed_; }

private:
    loaded_picture picture_;
    placed_image placed_;
    aspect_ratio ratio_;
    double x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    // Whether a width or height other than "auto" is written.
    bool width_given_ = false, height_given_ = false;
    int path_id_ = -1; // the shown rectangle, -1 while nothing shows
};

} // namespace dorlin
