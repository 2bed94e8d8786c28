// feTile: the input's subregion repeated over the step's subregion, one
// copy placed where the input's subregion lies. A result pixel may come
// from anywhere in the filter region, so the step reads all of it.
#include "render/effects/effect_steps.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"

#include <algorithm>
#include <cstring>

namespace dorlin {

namespace {

int wrap(int v, int start, int length)
{
    const int m = (v - start) % length;
    return start + (m < 0 ? m + length : m);
}

} // namespace

pixel_reach reach(const tile_step&, const agg::trans_affine&) { return {whole_region_reach, whole_region_reach}; }

void run(req_filter& effect, const effect_step& step, const tile_step&)
{
    if (!effect.runs_graph()) return pass_input(effect, step);
    const rendering_buffer& in = effect.input(0);
    rendering_buffer& out = effect.output();
    const pixel_rect cell = within(effect.input_area(0), in);
    if (cell.empty()) return;
    const int cw = cell.x2 - cell.x1 + 1, ch = cell.y2 - cell.y1 + 1;
    const pixel_rect r = within(effect.output_area(), out);
    for (int i = r.y1; i <= r.y2; ++i) {
        const agg::int8u* from = in.row_ptr(wrap(i, cell.y1, ch));
        for (int j = r.x1; j <= r.x2;) {
            // Whole runs of the cell's row at a time.
            const int sj = wrap(j, cell.x1, cw);
            const int run = std::min(r.x2 - j + 1, cell.x2 - sj + 1);
            std::memcpy(pixel_at(out, j, i), from + sj * bytes_per_pixel, std::size_t(run) * bytes_per_pixel);
            j += run;
        }
    }
}

} // namespace dorlin
