#include "zoom_dive.hpp"

#include "host_allocator.hpp"
#include "host_texture.hpp"
#include "png_output.hpp"
#include "row_threads.hpp"
#include "run_report.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace dorlin::host {
namespace {

constexpr int deepest_level = 24;

} // namespace

std::string frame_file(const std::string& output, int index, int frames)
{
    std::filesystem::path path(output);
    const std::string extension = path.has_extension() ? path.extension().string() : ".png";
    const int digits = std::max(3, int(std::to_string(frames - 1).size()));
    char number[16];
    std::snprintf(number, sizeof number, "-%0*d", digits, index);
    path.replace_extension();
    return path.string() + number + extension;
}

int level_for_step(float step)
{
    // The footprint's area as the plug-in computes it, in float, and the
    // footprints across the square from it in double, as it counts them.
    const float det = step * step;
    const double across = std::floor(2.0 / std::sqrt(double(det)));
    const auto footprints = std::uint32_t(std::min(across, 4294967295.0));
    return std::clamp(int(std::bit_width(footprints)), 1, deepest_level);
}

int run_zoom_dive(const plugin_library& plugin, const dive_request& r)
{
    plugin_settings settings = r.picture.texture.settings;
    const std::string output = std::filesystem::absolute(r.picture.output).string();
    set_file_name(settings, r.picture.file);
    const int threads = picture_threads(r.picture);
    const int side = std::max(r.width, r.height);
    // The larger side spans the square (2 units) in the first frame and
    // `side` level-24 pixels (2^-23 units each) in the last; the span shrinks
    // by the same factor from frame to frame.
    const double last_span = std::ldexp(double(side), 1 - deepest_level);
    const double shrink = std::pow(last_span / 2.0, 1.0 / (r.frames - 1));

    run_report report;
    host_texture texture(plugin, settings);
    std::vector<std::uint8_t> rgba(std::size_t(r.width) * std::size_t(r.height) * 4);
    int peak_used = 0, frames_done = 0;
    for (int f = 0; f < r.frames; ++f) {
        const double span = f == r.frames - 1 ? last_span : 2.0 * std::pow(shrink, f);
        const double step = span / side;
        const float dxt[2] = {float(step), 0.0f}, dyt[2] = {0.0f, -float(step)};
        const std::size_t rendered_before = allocation_count();
        {
            progress_bar bar(r.height);
            sample_rows(r.height, threads, bar, [&](int row) {
                float result[8];
                // Positions in double, rounded once to the floats the host
                // passes: deep in the dive neighbouring pixels differ only in
                // the last bits.
                const float y = float(double(r.y) - (row + 0.5 - r.height / 2.0) * step);
                for (int column = 0; column < r.width; ++column) {
                    const float x = float(double(r.x) + (column + 0.5 - r.width / 2.0) * step);
                    texture.sample(r.picture.texture.type, x, y, dxt, dyt, result);
                    result_to_rgba8(result, &rgba[(std::size_t(row) * std::size_t(r.width) + std::size_t(column)) * 4]);
                }
            });
        }
        const std::string file = frame_file(output, f, r.frames);
        write_png(file, r.width, r.height, rgba);
        peak_used = std::max(peak_used, texture.settings().memory_used);
        std::printf("frame %d: level %d, tiles rendered: %zu, Used: %d MB, %s\n", f, level_for_step(float(step)),
                    allocation_count() - rendered_before, texture.settings().memory_used, file.c_str());
        ++frames_done;
        if (texture.switched_off()) break;
    }
    char what[160];
    std::snprintf(what, sizeof what, "dive %dx%d into %g,%g, %d frames to level %d (highest Used: %d MB)", r.width,
                  r.height, double(r.x), double(r.y), r.frames, deepest_level, peak_used);
    report.print(what, long(r.width) * long(r.height) * frames_done, threads, texture.settings());
    return texture.exit_status();
}

} // namespace dorlin::host
