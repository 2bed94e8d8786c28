#include "render/paint/pattern_cell.hpp"

#include "render/paint/pattern_image.hpp"
#include "render/wrap_interpolator.hpp"

#include <algorithm>
#include <cmath>

namespace dorlin {

namespace {

// A period shorter than half of 1/256 device pixel rounds to nothing.
constexpr double shortest_period = 0.5 / wrap_interpolator::subpixel_scale;
// Periods are counted in 1/256 pixels in an int: no side may pass 2^22.
constexpr double longest_side = double(1 << 22);

} // namespace

bool pattern_cell::fit(const agg::rect_d& tile, const agg::trans_affine& tile_to_device, pattern_cell& cell)
{
    const double w = tile.x2 - tile.x1, h = tile.y2 - tile.y1;
    if (!(w > 0) || !(h > 0)) return false;
    // Device pixels per tile unit along the tile's own axes, which a
    // rotation or skew of the pattern leaves where they are.
    const double across = std::hypot(tile_to_device.sx, tile_to_device.shy) * w;
    const double down = std::hypot(tile_to_device.shx, tile_to_device.sy) * h;
    if (!std::isfinite(across) || !std::isfinite(down)) return false;
    if (!(across >= shortest_period) || !(down >= shortest_period)) return false;
    // Whole pixels, at least one: a tile under a pixel becomes one pixel of
    // its average colour.
    double cw = std::max(1.0, std::floor(across + 0.5)), ch = std::max(1.0, std::floor(down + 0.5));
    const double bound = double(pattern_image::max_pixels);
    if (cw * ch > bound) {
        const double shrink = std::sqrt(bound / (cw * ch));
        cw = std::max(1.0, std::floor(cw * shrink));
        ch = std::max(1.0, std::floor(ch * shrink));
        // A cell one pixel thick can still be too long.
        cw = std::min(cw, std::floor(bound / ch));
    }
    cw = std::min(cw, longest_side);
    ch = std::min(ch, longest_side);
    cell.width = unsigned(cw);
    cell.height = unsigned(ch);
    cell.tile_to_cell = agg::trans_affine_translation(-tile.x1, -tile.y1);
    cell.tile_to_cell *= agg::trans_affine_scaling(cw / w, ch / h);
    return true;
}

} // namespace dorlin
