// One tile against document size: the cluster's tile of levels 12, 14 and
// 16, which shows thirty shapes and nothing else, in documents of 100 to
// 100 000 shapes (bench/growth_document.cpp). Each call of render_region
// draws the tile from nothing; a drawing that culls what lies outside the
// tile costs about the same whatever the size of the document. Before the
// timing, each tile is compared with the same tile of the cluster alone, so
// a figure is only reported for a tile that really shows the cluster and
// nothing more. The closing table gives milliseconds per tile, the time to
// read each document, and the ratio of the 100 000-shape tile to the
// 1000-shape one at level 14.
#include "bench_image.hpp"
#include "growth_document.hpp"
#include "base/image_buffer.hpp"
#include "run_times.hpp"
#include "scratch.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using dorlin::bench::tile_target_side;

constexpr int levels[] = {12, 14, 16};
constexpr int sizes[] = {100, 1000, 10000, 100000};

struct loaded_document {
    std::unique_ptr<dorlin::image> texture;
    double load_ms = 0;
};

// Each document is written, read once and kept for every level: reading
// the largest takes far longer than all its timed tiles.
std::map<int, loaded_document> documents;

loaded_document& document(int shape_count)
{
    loaded_document& d = documents[shape_count];
    if (!d.texture) {
        const std::string path = dorlin::bench::scratch_file("growth_" + std::to_string(shape_count) + ".svg");
        dorlin::bench::write_growth_document(path, shape_count);
        const auto start = std::chrono::steady_clock::now();
        d.texture = dorlin::bench::open_image(path);
        d.load_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::remove(path.c_str());
    }
    return d;
}

std::vector<unsigned char> pixels_of(const dorlin::rendering_buffer& b)
{
    std::vector<unsigned char> out;
    for (unsigned y = 0; y < b.height(); ++y) {
        const unsigned char* row = b.row_ptr(int(y));
        out.insert(out.end(), row, row + b.width() * dorlin::bytes_per_pixel);
    }
    return out;
}

bool one_colour(const std::vector<unsigned char>& p)
{
    for (std::size_t i = 4; i < p.size(); ++i)
        if (p[i] != p[i % 4]) return false;
    return true;
}

// The cluster's tile at `level` drawn from the cluster alone; empty when
// the cluster is not wholly in it (a neighbour of its level-16 tile draws a
// piece of it, or the tile shows no shape at all).
const std::vector<unsigned char>& cluster_tile(int level)
{
    static std::map<int, std::vector<unsigned char>> tiles;
    auto found = tiles.find(level);
    if (found != tiles.end()) return found->second;
    dorlin::image& cluster = *document(dorlin::bench::growth_cluster_shapes).texture;
    dorlin::owned_image target(tile_target_side, tile_target_side);
    const dorlin::bench::tile_position t = dorlin::bench::growth_cluster_tile(level);
    bool whole = true;
    if (level == 16)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0) {
                    cluster.render_region(level, t.x + dx, t.y + dy, target.rbuf());
                    whole = whole && one_colour(pixels_of(target.rbuf()));
                }
    cluster.render_region(level, t.x, t.y, target.rbuf());
    std::vector<unsigned char> tile = pixels_of(target.rbuf());
    if (!whole || one_colour(tile)) tile.clear();
    return tiles[level] = tile;
}

void growth_tile(benchmark::State& state)
{
    const int level = int(state.range(0)), shape_count = int(state.range(1));
    dorlin::image& texture = *document(shape_count).texture;
    const std::vector<unsigned char>& expected = cluster_tile(level);
    dorlin::owned_image target(tile_target_side, tile_target_side);
    const dorlin::bench::tile_position t = dorlin::bench::growth_cluster_tile(level);
    texture.render_region(level, t.x, t.y, target.rbuf());
    if (expected.empty()) {
        state.SkipWithError("the cluster is not wholly within its tile");
        return;
    }
    if (pixels_of(target.rbuf()) != expected) {
        state.SkipWithError("the tile shows more than the cluster");
        return;
    }
    for (auto _ : state) {
        texture.render_region(level, t.x, t.y, target.rbuf());
        benchmark::DoNotOptimize(target.rbuf().row_ptr(0));
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(shape_count) + " shapes");
}

// Size by size, so that each document is read just before its first tile.
void register_tiles()
{
    for (int n : sizes)
        for (int level : levels)
            benchmark::RegisterBenchmark("growth_tile", growth_tile)
                ->Args({level, n})
                ->ArgNames({"level", "shapes"})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
}

std::string run_name(int level, int shape_count)
{
    return "growth_tile/level:" + std::to_string(level) + "/shapes:" + std::to_string(shape_count) + "/real_time";
}

void print_table(const dorlin::bench::run_times& times)
{
    std::printf("\nms per tile (the cluster's tile, 30 shapes drawn)\n%-8s", "level");
    for (int n : sizes) std::printf(" %12d", n);
    std::printf("\n");
    for (int level : levels) {
        std::printf("%-8d", level);
        for (int n : sizes) {
            const double* ms = times.find(run_name(level, n));
            if (ms) std::printf(" %12.3f", *ms);
            else std::printf(" %12s", "-");
        }
        std::printf("\n");
    }
    std::printf("%-8s", "load ms");
    for (int n : sizes) {
        auto d = documents.find(n);
        if (d != documents.end()) std::printf(" %12.0f", d->second.load_ms);
        else std::printf(" %12s", "-");
    }
    std::printf("\n");
    const double *large = times.find(run_name(14, 100000)), *small = times.find(run_name(14, 1000));
    if (large && small) std::printf("\nlevel 14: tile(100000) / tile(1000) = %.1f (goal: at most 2)\n", *large / *small);
}

} // namespace

int main(int argc, char** argv)
{
    return dorlin::bench::run_benchmarks(argc, argv, register_tiles, print_table);
}
