#include "exact_ground.hpp"

#include "ground_view.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <thread>

namespace dorlin::bench {
namespace {

using host::colour;
using host::ground_camera;

// Along one scan line of a pixel the ray's distance to the plane is fixed
// (it depends on the screen row alone) and its direction moves linearly
// with the column, so the texture coordinates move along a straight line:
// the squares it crosses are found exactly, by the crossings of the grid
// lines in u and in v.
struct scan_line_average {
    double white_clear = 0; // the average of (white ? 1 : 0) x clearness
    double clear = 0;       // the average of clearness
};

// The document's 32 squares span the texture square's width of 2, so a
// square is 1/16 wide in u and v. Document x runs with u and document y
// against v; a square is black where the sum of its indices is odd.
constexpr double squares_per_unit = 16;

// Past this the haze lets less than a millionth of a grey level of the
// ground through, and a line just under the horizon would cross squares
// without end.
constexpr double unseen = 1e-9;

scan_line_average scan(const ground_camera& camera, double left, double sy)
{
    double u0, v0, u1, v1, near_distance, far_distance;
    camera.ground(left, sy, u0, v0, near_distance);
    camera.ground(left + 1, sy, u1, v1, far_distance);
    if (host::clearness(std::min(near_distance, far_distance)) < unseen) return {};
    double distance;
    // Square indices, up to constants that keep their parity.
    const double a0 = u0 * squares_per_unit, da = (u1 - u0) * squares_per_unit;
    const double b0 = -v0 * squares_per_unit, db = -(v1 - v0) * squares_per_unit;
    // The next grid crossing in each direction, as a fraction of the line.
    auto first_crossing = [](double x0, double dx) {
        if (dx == 0) return 2.0;
        const double next = dx > 0 ? std::floor(x0) + 1 : std::ceil(x0) - 1;
        return (next - x0) / dx;
    };
    const double step_a = da != 0 ? 1 / std::fabs(da) : 2.0, step_b = db != 0 ? 1 / std::fabs(db) : 2.0;
    double next_a = first_crossing(a0, da), next_b = first_crossing(b0, db);
    scan_line_average sum;
    double at = 0;
    while (at < 1) {
        const double end = std::min({next_a, next_b, 1.0});
        if (end > at) {
            const double middle = (at + end) / 2;
            const long a = long(std::floor(a0 + da * middle)), b = long(std::floor(b0 + db * middle));
            double u, v;
            camera.ground(left + middle, sy, u, v, distance);
            const double clear = host::clearness(distance) * (end - at);
            sum.clear += clear;
            if (((a + b) & 1) == 0) sum.white_clear += clear;
        }
        at = end;
        if (next_a <= end) next_a += step_a;
        if (next_b <= end) next_b += step_b;
    }
    return sum;
}

// How many grid lines a pixel's column crosses from its top to its bottom.
double squares_in_depth(const ground_camera& camera, int column, int row)
{
    double u0, v0, u1, v1, distance;
    if (!camera.ground(column + 0.5, row, u0, v0, distance) || !camera.ground(column + 0.5, row + 1, u1, v1, distance))
        return 1e9;
    return (std::fabs(u1 - u0) + std::fabs(v1 - v0)) * squares_per_unit;
}

colour pixel(const ground_camera& camera, int column, int row, const exact_ground_options& o, std::mt19937_64& random)
{
    const double squares = squares_in_depth(camera, column, row);
    const int lines = int(std::clamp(std::ceil(o.lines_per_square * (squares + 1)), double(o.least_lines),
                                     double(o.most_lines)));
    std::uniform_real_distribution<double> jitter(0.0, 1.0);
    colour sum;
    for (int i = 0; i < lines; ++i) {
        // One line in each of `lines` equal strips, at a random height in
        // it: strips keep the error small, the randomness keeps a regular
        // grid of lines from beating against the squares.
        const double sy = row + (i + jitter(random)) / lines;
        double d[3];
        camera.ray(column + 0.5, sy, d);
        if (d[1] >= -1e-9) {
            sum = sum + host::sky(camera.elevation(column + 0.5, sy));
            continue;
        }
        const scan_line_average s = scan(camera, column, sy);
        sum = sum + colour{s.white_clear, s.white_clear, s.white_clear} + host::sky_horizon * (1 - s.clear);
    }
    return sum * (1.0 / lines);
}

std::uint8_t channel(double value) { return std::uint8_t(std::lround(std::fmin(value, 1.0) * 255)); }

} // namespace

std::vector<std::uint8_t> exact_checkerboard_ground(const exact_ground_options& options)
{
    const host::ground_view view;
    const ground_camera camera(view);
    std::vector<std::uint8_t> rgba(std::size_t(view.width) * std::size_t(view.height) * 4);
    std::atomic<int> next_row{0};
    auto work = [&] {
        for (int row; (row = next_row++) < view.height;) {
            std::mt19937_64 random(std::uint64_t(row) * 0x9E3779B97F4A7C15ull + 1);
            for (int column = 0; column < view.width; ++column) {
                const colour c = pixel(camera, column, row, options, random);
                std::uint8_t* p = &rgba[(std::size_t(row) * std::size_t(view.width) + std::size_t(column)) * 4];
                p[0] = channel(c.r);
                p[1] = channel(c.g);
                p[2] = channel(c.b);
                p[3] = 255;
            }
        }
    };
    const int threads = options.threads > 0 ? options.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return rgba;
}

} // namespace dorlin::bench
