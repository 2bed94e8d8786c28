#include "document/elements/effects/offset_primitive.hpp"

#include "render/effects/composite.hpp"
#include "render/effects/req_filter.hpp"
#include "syntax/length.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dorlin {

void fe_offset::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "dx") == 0) dx_ = to_number(value);
    else if (std::strcmp(name, "dy") == 0) dy_ = to_number(value);
    else filter_primitive::set_attribute(loader, name, value);
}

void fe_offset::shift(const agg::trans_affine& m, int& x, int& y) const
{
    // Offsets past any buffer are as good as infinite.
    const double bound = 1e8;
    auto pixels = [bound](double v) { return std::isfinite(v) ? int(std::round(std::clamp(v, -bound, bound))) : 0; };
    x = pixels(m.sx * dx_ + m.shx * dy_);
    y = pixels(m.shy * dx_ + m.sy * dy_);
}

pixel_reach fe_offset::reach(const agg::trans_affine& m) const
{
    int x = 0, y = 0;
    shift(m, x, y);
    return {std::fabs(double(x)) + 1.0, std::fabs(double(y)) + 1.0};
}

void fe_offset::process(req_filter& effect) const
{
    if (!effect.runs_graph()) return filter_primitive::process(effect);
    int x = 0, y = 0;
    shift(effect.primitive_transform(), x, y);
    copy_shifted(effect.output(), effect.input(0), x, y);
}

} // namespace dorlin
