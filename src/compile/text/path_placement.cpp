#include "compile/text/path_placement.hpp"

#include "compile/text/conv_locator.hpp"

#include <cmath>

namespace dorlin {

void place_on_path(laid_text& text, conv_locator& path)
{
    const double total = path.measure_total();
    std::vector<laid_glyph> kept;
    kept.reserve(text.glyphs.size());
    for (laid_glyph g : text.glyphs) {
        const double start = g.pen;
        const double half = g.advance / 2.0;
        const double end = start + g.advance;
        if ((g.starts_chunk && start < 0.0) || start + half < 0.0 || end > total) continue;
        if (!path.seek(start)) continue;
        const double x0 = path.x(), y0 = path.y();
        if (!path.seek(start + half)) continue;
        const double xm = path.x(), ym = path.y();
        if (!path.seek(end)) continue;
        double ux = path.x() - x0, uy = path.y() - y0;
        const double chord = std::sqrt(ux * ux + uy * uy);
        if (chord > 1e-9) {
            ux /= chord;
            uy /= chord;
        } else {
            ux = 1.0;
            uy = 0.0;
        }
        // The glyph's own offsets along and across the line turn with it.
        const double along = g.x - g.pen;
        const double across = g.y;
        g.x = xm - half * ux + along * ux - across * uy;
        g.y = ym - half * uy + along * uy + across * ux;
        g.angle += std::atan2(uy, ux);
        kept.push_back(g);
    }
    text.glyphs = std::move(kept);
    // Decorations run straight; along a path they are left out.
    text.lines.clear();
}

} // namespace dorlin
