// Groups laid onto what lies below them, whole levels: every tile of levels
// 10, 11 and 12 drawn by render_region on one thread, for one generated
// document written with each way of compositing its groups. The document
// is a grid of 12 x 12 overlapping groups of two circles over a striped
// backdrop; each group is drawn offscreen over its own area and laid onto
// the tile, with opacity 0.8 (the cost to match), with a separable blend
// mode (multiply), with each of the four non-separable ones (hue,
// saturation, color, luminosity), or isolated; and one document of 12 x 12
// pictures of a small document that blends inside itself, each drawn
// apart over transparent and laid on. Then the lay of a coarse
// effect result alone: soft-edged discs computed at 2 and 4 device pixels
// a pixel, laid with each mode over a striped tile.
#include "bench_image.hpp"
#include "base/image_buffer.hpp"
#include "render/effects/composite.hpp"
#include "run_times.hpp"
#include "scratch.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int levels[] = {10, 11, 12};

struct document {
    const char* name;
    const char* group_attribute; // written on every group; null for the pictures
    std::unique_ptr<dorlin::image> texture;
};

document documents[] = {
    {"opacity", "opacity=\"0.8\"", {}},
    {"multiply", "mix-blend-mode=\"multiply\"", {}},
    {"hue", "mix-blend-mode=\"hue\"", {}},
    {"saturation", "mix-blend-mode=\"saturation\"", {}},
    {"color", "mix-blend-mode=\"color\"", {}},
    {"luminosity", "mix-blend-mode=\"luminosity\"", {}},
    {"isolate", "isolation=\"isolate\"", {}},
    // No groups: 12 x 12 pictures of a small document that blends inside
    // itself, each drawn apart and laid on.
    {"pictures", nullptr, {}},
};

// The pictures' document: two circles, the second multiplied onto the
// first.
std::string write_picture()
{
    const std::string path = dorlin::bench::scratch_file("compositing_picture.svg");
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\">\n"
           "<circle cx=\"24\" cy=\"24\" r=\"24\" fill=\"rgb(230,90,60)\"/>\n"
           "<circle cx=\"34\" cy=\"30\" r=\"14\" fill=\"rgb(40,200,120)\" mix-blend-mode=\"multiply\"/>\n"
           "</svg>\n";
    return path;
}

std::string write_document(const document& d)
{
    const std::string path = dorlin::bench::scratch_file(std::string("compositing_") + d.name + ".svg");
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"480\" height=\"480\">\n";
    for (int k = 0; k < 12; ++k)
        out << "<rect y=\"" << 40 * k << "\" width=\"480\" height=\"20\" fill=\"rgb(" << 20 * k << ",120,200)\"/>\n";
    if (!d.group_attribute) {
        const std::string picture = write_picture();
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                out << "<image x=\"" << 40 * j - 4 << "\" y=\"" << 40 * i - 4 << "\" width=\"48\" height=\"48\" href=\""
                    << picture << "\"/>\n";
    }
    for (int i = 0; i < 12 && d.group_attribute; ++i)
        for (int j = 0; j < 12; ++j) {
            const int x = 40 * j + 20, y = 40 * i + 20;
            out << "<g " << d.group_attribute << "><circle cx=\"" << x << "\" cy=\"" << y
                << "\" r=\"24\" fill=\"rgb(230," << 15 * i << ",60)\"/><circle cx=\"" << x + 10 << "\" cy=\"" << y + 6
                << "\" r=\"14\" fill=\"rgb(40,200," << 15 * j << ")\"/></g>\n";
        }
    out << "</svg>\n";
    return path;
}

dorlin::image& texture_of(document& d)
{
    if (!d.texture) d.texture = dorlin::bench::open_image(write_document(d));
    return *d.texture;
}

void dorlin_level(benchmark::State& state, document* d)
{
    const int level = int(state.range(0));
    dorlin::image& texture = texture_of(*d);
    dorlin::owned_image target(dorlin::bench::tile_target_side, dorlin::bench::tile_target_side);
    for (auto _ : state) dorlin::bench::render_level(texture, level, target.rbuf());
    state.SetLabel(std::to_string(1 << level) + " px");
}

// A coarse result as a group of discs leaves it: 6 x 6 discs of flat
// colours, their edges ramping over a pixel and a half; premultiplied
// B, G, R, A.
void draw_discs(dorlin::rendering_buffer& coarse)
{
    const int w = int(coarse.width()), h = int(coarse.height());
    const double pitch = w / 6.0, radius = 0.4 * pitch;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            const int dj = int(j / pitch), di = int(i / pitch);
            const double cx = (dj + 0.5) * pitch, cy = (di + 0.5) * pitch;
            const double d = std::hypot(j + 0.5 - cx, i + 0.5 - cy);
            const double a = std::clamp((radius - d) / 1.5 + 0.5, 0.0, 1.0);
            const double colour[3] = {0.2 + 0.1 * dj, 0.9 - 0.1 * di, 0.8};
            agg::int8u* p = coarse.row_ptr(i) + 4 * j;
            for (int n = 0; n < 3; ++n) p[n] = agg::int8u(std::lround(255 * a * colour[n]));
            p[3] = agg::int8u(std::lround(255 * a));
        }
}

void coarse_lay(benchmark::State& state, dorlin::blend_mode mode)
{
    const int c = int(state.range(0));
    const int side = int(dorlin::bench::tile_target_side);
    const int coarse_side = side / c + 2;
    dorlin::owned_image coarse(coarse_side, coarse_side), ground(side, side), tile(side, side);
    draw_discs(coarse.rbuf());
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            agg::int8u* p = ground.rbuf().row_ptr(i) + 4 * j;
            p[0] = 200;
            p[1] = agg::int8u(i / 20 % 2 ? 120 : 40);
            p[2] = agg::int8u(10 * (i / 20));
            p[3] = 255;
        }
    for (auto _ : state) {
        dorlin::copy_pixels(tile.rbuf(), ground.rbuf());
        dorlin::composite_scaled(tile.rbuf(), coarse.rbuf(), -c, -c, c, dorlin::pixel_rect{0, 0, side - 1, side - 1}, 204,
                                 mode);
        benchmark::DoNotOptimize(tile.rbuf().row_ptr(0));
    }
}

int iterations_at(int level) { return level < 12 ? 3 : 2; }

std::string name_of(const document& d, int level)
{
    return std::string("dorlin/") + d.name + "/level:" + std::to_string(level) +
           "/iterations:" + std::to_string(iterations_at(level)) + "/real_time";
}

void register_levels()
{
    for (document& d : documents)
        for (int level : levels)
            benchmark::RegisterBenchmark((std::string("dorlin/") + d.name).c_str(), dorlin_level, &d)
                ->Arg(level)->ArgName("level")->Iterations(iterations_at(level))
                ->Unit(benchmark::kMillisecond)->UseRealTime();
    const std::pair<const char*, dorlin::blend_mode> modes[] = {
        {"normal", dorlin::blend_mode::normal}, {"multiply", dorlin::blend_mode::multiply},
        {"hue", dorlin::blend_mode::hue},       {"saturation", dorlin::blend_mode::saturation},
        {"color", dorlin::blend_mode::color},   {"luminosity", dorlin::blend_mode::luminosity}};
    for (const auto& [name, mode] : modes)
        benchmark::RegisterBenchmark((std::string("coarse_lay/") + name).c_str(), coarse_lay, mode)
            ->Arg(2)->Arg(4)->ArgName("coarseness")->Unit(benchmark::kMicrosecond);
}

void print_table(const dorlin::bench::run_times& times)
{
    std::printf("\n%-12s %6s %10s %16s\n", "groups", "level", "ms", "against opacity");
    for (const document& d : documents)
        for (int level : levels) {
            const double *own = times.find(name_of(d, level)), *opacity = times.find(name_of(documents[0], level));
            if (!own || !opacity) continue;
            std::printf("%-12s %6d %10.1f %16.2f\n", d.name, level, *own, *own / *opacity);
        }
}

} // namespace

int main(int argc, char** argv) { return dorlin::bench::run_benchmarks(argc, argv, register_levels, print_table); }
