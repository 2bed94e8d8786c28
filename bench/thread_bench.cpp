// render_region on distinct tiles of one image from several threads.
//
// A whole level drawn by 1, 2, 4 and 8 threads sharing ONE dorlin::image:
// the threads take tiles from an atomic counter, each draws into a target
// of its own, and no two draw the same tile. This relies on render_region
// being re-entrant (a read-only document, all per-tile state in the call).
// Every tile's pixels are checked against a single-threaded drawing of the
// same tile, so a run that drew wrongly reports an error instead of a time.
//
// The closing table gives wall time per level and the speed-up over one
// thread from the same run; the speed-up can't exceed the machine's cores.
#include "bench_image.hpp"
#include "detailed_document.hpp"
#include "base/image_buffer.hpp"
#include "run_times.hpp"
#include "scratch.hpp"
#include "stroked_document.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using dorlin::bench::tile_target_side;

constexpr int level = 13;
constexpr int thread_counts[] = {1, 2, 4, 8};

struct document {
    const char* name;
    void (*write)(const std::string& path, int count);
    int count;
    std::unique_ptr<dorlin::image> texture;
    std::vector<std::uint64_t> expected; // each tile's checksum, drawn on one thread
};

document documents[] = {
    {"detailed", dorlin::bench::write_detailed_document, 4000, {}, {}},
    {"stroked", dorlin::bench::write_stroked_document, 400, {}, {}},
};

// Pixels of a tile folded into one number, eight bytes at a time so that
// the check stays a small part of the timed pass: enough to tell a tile
// drawn wrongly from the one drawn alone.
std::uint64_t checksum(const dorlin::rendering_buffer& b)
{
    std::uint64_t sum = 0;
    const std::size_t row_bytes = std::size_t(b.width()) * dorlin::bytes_per_pixel;
    for (unsigned y = 0; y < b.height(); ++y) {
        const unsigned char* p = b.row_ptr(int(y));
        std::size_t x = 0;
        for (std::uint64_t word; x + sizeof word <= row_bytes; x += sizeof word) {
            std::memcpy(&word, p + x, sizeof word);
            sum = (sum ^ word) * 0x100000001B3ull;
        }
        for (; x < row_bytes; ++x) sum = (sum ^ p[x]) * 0x100000001B3ull;
    }
    return sum;
}

// Read once, and drawn once on this thread for the expected checksums.
document& prepared(document& d)
{
    if (d.texture) return d;
    const std::string path = dorlin::bench::scratch_file(std::string("thread_") + d.name + ".svg");
    d.write(path, d.count);
    d.texture = dorlin::bench::open_image(path);
    std::remove(path.c_str());
    const int across = dorlin::bench::tiles_across(level);
    dorlin::owned_image target(tile_target_side, tile_target_side);
    for (int i = 0; i < across * across; ++i) {
        d.texture->render_region(level, i % across, i / across, target.rbuf());
        d.expected.push_back(checksum(target.rbuf()));
    }
    return d;
}

// One pass over the level by `threads` threads; each tile's checksum lands
// in its own slot of `sums`.
void render_shared(dorlin::image& texture, int threads, std::vector<std::unique_ptr<dorlin::owned_image>>& targets,
                   std::vector<std::uint64_t>& sums)
{
    const int across = dorlin::bench::tiles_across(level), count = across * across;
    std::atomic<int> next{0};
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            dorlin::rendering_buffer& target = targets[std::size_t(t)]->rbuf();
            try {
                for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count;
                     i = next.fetch_add(1, std::memory_order_relaxed)) {
                    texture.render_region(level, i % across, i / across, target);
                    sums[std::size_t(i)] = checksum(target);
                }
            } catch (...) {
                failures[std::size_t(t)] = std::current_exception();
            }
        });
    for (std::thread& w : workers) w.join();
    for (const std::exception_ptr& f : failures)
        if (f) std::rethrow_exception(f);
}

void shared_level(benchmark::State& state, document* d)
{
    const int threads = int(state.range(0));
    document& doc = prepared(*d);
    std::vector<std::unique_ptr<dorlin::owned_image>> targets;
    for (int t = 0; t < threads; ++t) targets.push_back(std::make_unique<dorlin::owned_image>(tile_target_side, tile_target_side));
    std::vector<std::uint64_t> sums(doc.expected.size());
    bool same = true;
    for (auto _ : state) {
        render_shared(*doc.texture, threads, targets, sums);
        same = same && sums == doc.expected;
    }
    if (!same) state.SkipWithError("tiles drawn by several threads differ from those drawn by one");
    state.SetLabel("level " + std::to_string(level) + ", " + std::to_string(doc.expected.size()) + " tiles");
}

std::string run_name(const document& d, int threads)
{
    return std::string("shared_level/") + d.name + "/threads:" + std::to_string(threads) + "/real_time";
}

void register_levels()
{
    for (document& d : documents)
        for (int threads : thread_counts)
            benchmark::RegisterBenchmark((std::string("shared_level/") + d.name).c_str(), shared_level, &d)
                ->Arg(threads)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();
}

void print_table(const dorlin::bench::run_times& times)
{
    std::printf("\nlevel %d, %u cores\n%-10s %8s %12s %9s\n", level, std::thread::hardware_concurrency(), "document",
                "threads", "wall ms", "speed-up");
    for (const document& d : documents) {
        const double* alone = times.find(run_name(d, 1));
        for (int threads : thread_counts) {
            const double* ms = times.find(run_name(d, threads));
            if (!ms) continue;
            if (alone) std::printf("%-10s %8d %12.1f %9.2f\n", d.name, threads, *ms, *alone / *ms);
            else std::printf("%-10s %8d %12.1f %9s\n", d.name, threads, *ms, "-");
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return dorlin::bench::run_benchmarks(argc, argv, register_levels, print_table);
}
