// feOffset: the input moved by (dx, dy) in the primitive units. The shift
// is rounded to whole buffer pixels, so a moved pixel keeps its value.
#include "render/effects/composite.hpp"
#include "render/effects/effect_steps.hpp"
#include "render/effects/req_filter.hpp"

#include <algorithm>
#include <cmath>

namespace dorlin {

void pixel_shift(const agg::trans_affine& m, double dx, double dy, int& x, int& y)
{
    // Offsets past any buffer are as good as infinite.
    const double bound = 1e8;
    auto pixels = [bound](double v) { return std::isfinite(v) ? int(std::round(std::clamp(v, -bound, bound))) : 0; };
    x = pixels(m.sx * dx + m.shx * dy);
    y = pixels(m.shy * dx + m.sy * dy);
}

pixel_reach reach(const offset_step& op, const agg::trans_affine& m)
{
    int x = 0, y = 0;
    pixel_shift(m, op.dx, op.dy, x, y);
    return {std::fabs(double(x)) + 1.0, std::fabs(double(y)) + 1.0};
}

void run(req_filter& effect, const effect_step& step, const offset_step& op)
{
    if (!effect.runs_graph()) return pass_input(effect, step);
    int x = 0, y = 0;
    pixel_shift(effect.primitive_transform(), op.dx, op.dy, x, y);
    copy_shifted(effect.output(), effect.input(0), x, y);
}

} // namespace dorlin
