/*
 * Keeps a transform and the point it turns about, and joins them into one matrix on request. read
 * and declare may come in either order, since each only stores its share. Where the box isn't the
 * view box, place_in must supply it before fractions of the origin count; turned then works from
 * what is stored.
 */
#include "document/transform_about_origin.hpp"

#include "document/loader_services.hpp"
#include "syntax/wide_keyword.hpp"

#include <cstring>

namespace dorlin {

namespace {

bool initial_keyword(const char* value)
{
    const wide_keyword word = read_wide_keyword(value, keyword_spelling::css);
    return word == wide_keyword::initial || word == wide_keyword::unset;
}

} // namespace

bool transform_about_origin::read(loader_services& loader, const element& owner, const char* name, const char* value,
                                  bool& changed)
{
    const bool of_origin = std::strcmp(name, "transform-origin") == 0;
    if (!of_origin && std::strcmp(name, "transform-box") != 0) return false;
    const length_basis basis = loader.length_basis_for(owner);
    take_view_size(basis);
    if (initial_keyword(value)) {
        // Neither property is inherited: both words give the initial value.
        if (of_origin) origin_ = transform_origin{};
        else box_ = transform_box::view_box;
        changed = true;
    } else {
        changed = of_origin ? read_transform_origin(value, basis, origin_) : read_transform_box(value, box_);
    }
    // True means the name belongs here, even if the value couldn't be read; only `changed` tells
    // that, and the point then stays.
    if (!changed) return true;
    // An origin at fraction 0.5 gives 100 in a view 200 wide. For another box it gives 0 until
    // place_in knows the size.
    point_ = point_in(box_ == transform_box::view_box
                          ? agg::rect_d(0.0, 0.0, basis.viewport_width, basis.viewport_height)
                          : agg::rect_d(0.0, 0.0, 0.0, 0.0));
    return true;
}

agg::point_d transform_about_origin::point_in(const agg::rect_d& box) const
{
    return {box.x1 + origin_.x.length + origin_.x.fraction * (box.x2 - box.x1),
            box.y1 + origin_.y.length + origin_.y.fraction * (box.y2 - box.y1)};
}

bool transform_about_origin::place_in(const agg::rect_d& box)
{
    // An origin not declared is the initial 0 0 of this box, its corner.
    const agg::point_d p = point_in(box);
    const agg::point_d size{box.x2 - box.x1, box.y2 - box.y1};
    // An origin of 0 0 stays at the corner while the box grows, but a transform measured by the
    // box still changes.
    const bool resized = declared_.of_box && !(size.x == own_size_.x && size.y == own_size_.y);
    own_size_ = size;
    if (p.x == point_.x && p.y == point_.y && !resized) return false;
    point_ = p;
    return true;
}

void transform_about_origin::declare(const box_transform& m, const length_basis& basis)
{
    declared_ = m;
    transform_declared_ = true;
    take_view_size(basis);
}

void transform_about_origin::take_view_size(const length_basis& basis)
{
    view_size_ = {basis.viewport_width, basis.viewport_height};
}

agg::trans_affine transform_about_origin::turned() const
{
    const agg::point_d& size = box_ == transform_box::view_box ? view_size_ : own_size_;
    const agg::trans_affine declared = declared_.in_box(size.x, size.y);
    const double x = point_.x, y = point_.y;
    if (x == 0.0 && y == 0.0) return declared;
    // The leftmost factor acts first. For a quarter turn about (10, 0), the point (20, 0) goes to
    // (10, 0), (0, 10) and then (10, 10).
    agg::trans_affine m = agg::trans_affine_translation(-x, -y);
    m *= declared;
    m *= agg::trans_affine_translation(x, y);
    return m;
}

} // namespace dorlin
