/*
 * Reads a pattern's attributes, fills its gaps from a referenced server and hands the result to
 * the keeper of pattern contents. Tile fields, view box and aspect ratio each have a flag for
 * being set, since a written 0 is a value and not a gap. Taking a value over sets its flag too, so
 * the first server in the chain to supply it wins.
 */
#include "document/elements/paint/pattern_element.hpp"

#include "document/loader_services.hpp"
#include "document/visit_context.hpp"
#include "document/elements/paint/gradient_lengths.hpp"
#include "document/pattern_contents.hpp"

#include <cstring>

namespace dorlin {

pattern_element::pattern_element(element* parent, int depth) : paint_server(parent, depth) {}

void pattern_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "patternUnits") == 0) read_units(value, units_);
    else if (std::strcmp(name, "patternContentUnits") == 0) read_units(value, content_units_);
    else if (std::strcmp(name, "patternTransform") == 0) read_user_transform(value);
    else if (std::strcmp(name, "xlink:href") == 0) set_reference(loader.resolve_reference(value));
    else if (std::strcmp(name, "viewBox") == 0) has_view_box_ = read_view_box(value, view_box_);
    else if (std::strcmp(name, "preserveAspectRatio") == 0) {
        aspect_ = read_aspect_ratio(value);
        has_aspect_ = true;
    } else {
        // The order x, y, width, height is shared by names, fields and given_, and inherit relies
        // on it too: index 2 is the width in both.
        static const char* const names[4] = {"x", "y", "width", "height"};
        double* const fields[4] = {&x_, &y_, &width_, &height_};
        for (int k = 0; k < 4; ++k) {
            if (read_gradient_length(names[k], fields[k], name, value)) {
                given_[k] = true;
                return;
            }
        }
        paint_server::set_attribute(loader, name, value);
    }
}

agg::rect_d pattern_element::written_tile() const
{
    if (width_ != 0 && height_ != 0) return agg::rect_d(x_, y_, x_ + width_, y_ + height_);
    // With x = 10, y = 20 and a width of 0 this gives (10, 20, 9, 19), whose right edge lies left
    // of its left one, so the rectangle counts as invalid.
    return agg::rect_d(x_, y_, x_ - 1, y_ - 1);
}

void pattern_element::inherit(visit_context& context, paint_server& other)
{
    inherit_units_and_transform(other);
    // Units and transform come from any kind of paint server; the cast below holds only for a
    // pattern.
    if (!other.is_a(element_kind::pattern)) return;
    auto& from = static_cast<pattern_element&>(other);
    double* own[4] = {&x_, &y_, &width_, &height_};
    const double theirs[4] = {from.x_, from.y_, from.width_, from.height_};
    for (int k = 0; k < 4; ++k) {
        if (!given_[k] && from.given_[k]) {
            *own[k] = theirs[k];
            given_[k] = true;
        }
    }
    if (!has_view_box_ && from.has_view_box_) {
        view_box_ = from.view_box_;
        has_view_box_ = true;
    }
    if (!has_aspect_ && from.has_aspect_) {
        aspect_ = from.aspect_;
        has_aspect_ = true;
    }
    // The referenced content stands in only for a pattern without content
    // of its own.
    if (subtree_span() > 0) return;
    if (pattern_contents* contents = context.patterns()) contents->borrow(*this, from);
}

void pattern_element::prepare(visit_context& context)
{
    // Later calls stop here and keep the prepared_ of the first one.
    if (set_up()) return;
    set_up_once(context);
    pattern_contents* contents = context.patterns();
    prepared_ = contents && contents->prepare(*this);
}

} // namespace dorlin
