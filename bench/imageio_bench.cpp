// dorlin read through OpenImageIO, for the 4000-path detailed document.
//
// The texture system, cold: a fresh texture system for each run, opening
// the document on its first lookup (reading and compiling it, about 20 ms,
// inside the time), then one lookup at the centre of every tile of level
// 14, 4096 tiles, with a footprint of half a texel so that each lookup asks
// for its tile of that level alone. 1 and 8 threads take tiles from an
// atomic counter; every tile the cache created was read from the module,
// and tiles per second are tiles over the run's wall time.
//
// oiiotool converting MIP level 0 of a reader whose finest level is 13
// (8192 pixels a side) into a PNG, against rsvg-convert writing the same
// size from the same file, both timed as whole processes (start, reading,
// drawing, PNG encoding). oiiotool once more writing an uncompressed TIFF
// instead shows how much of its time is its PNG encoding. The closing
// table gives all from this run.
#include "detailed_document.hpp"
#include "scratch.hpp"
#include "run_times.hpp"

#include <OpenImageIO/imageio.h>
#include <OpenImageIO/texture.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int path_count = 4000;
constexpr int sampled_level = 14;
constexpr int tiles_across = (1 << sampled_level) / 256;
constexpr int converted_level = 13;
constexpr int thread_counts[] = {1, 8};

std::string document_path;
// Tiles the texture system created in the last run of each thread count.
int tiles_created[9] = {};

const std::string& document()
{
    if (document_path.empty()) {
        document_path = dorlin::bench::scratch_file("detailed.svg");
        dorlin::bench::write_detailed_document(document_path, path_count);
    }
    return document_path;
}

// One cold run: a texture system of its own, every tile of the level looked
// up once by `threads` threads. Returns the tiles it created, -1 on an
// error.
int sample_cold_level(int threads)
{
    OIIO::TextureSystem* ts = OIIO::TextureSystem::create(false);
    // Room for the whole level (4096 tiles of 256 kB): nothing is evicted
    // and drawn twice.
    ts->attribute("max_memory_MB", 1536.0f);
    const OIIO::ustring file(document());
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto look_up = [&] {
        const float width = 0.5f / float(1 << sampled_level);
        OIIO::TextureOpt opt;
        float rgba[4];
        for (int t = next++; t < tiles_across * tiles_across; t = next++) {
            const float s = (float(t % tiles_across) + 0.5f) / tiles_across, u = (float(t / tiles_across) + 0.5f) / tiles_across;
            if (!ts->texture(file, opt, s, u, width, 0, 0, width, 4, rgba)) failed = true;
        }
    };
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(look_up);
    look_up();
    for (std::thread& t : pool) t.join();
    int created = -1;
    ts->getattribute("stat:tiles_created", OIIO::TypeInt, &created);
    OIIO::TextureSystem::destroy(ts);
    return failed ? -1 : created;
}

void texture_system_cold(benchmark::State& state)
{
    const int threads = int(state.range(0));
    document();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int created = sample_cold_level(threads);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (created < 0) {
            state.SkipWithError("a lookup failed");
            return;
        }
        tiles_created[threads] = created;
    }
    state.counters["tiles"] = tiles_created[threads];
}

bool run_process(benchmark::State& state, const std::string& command)
{
    if (std::system(command.c_str()) == 0) return true;
    state.SkipWithError(("failed: " + command).c_str());
    return false;
}

// `extension` names the output format; `options` come before the output.
void oiiotool_level(benchmark::State& state, const char* extension, const char* options)
{
    const std::string out = dorlin::bench::scratch_file(std::string("level") + extension);
    // The one level written: the output keeps no MIP levels.
    const std::string command = "OIIO_LIBRARY_PATH='" DORLIN_IMAGEIO_DIR "' oiiotool --iconfig dorlin:maxlevel " +
                                std::to_string(converted_level) + " " + document() + " --selectmip 0 " + options +
                                " -o " + out + " >/dev/null 2>&1";
    for (auto _ : state)
        if (!run_process(state, command)) break;
    std::remove(out.c_str());
}

void rsvg_convert_level(benchmark::State& state)
{
    const std::string side = std::to_string(1 << converted_level);
    const std::string out = dorlin::bench::scratch_file("rsvg.png");
    const std::string command = "rsvg-convert -w " + side + " -h " + side + " -o " + out + " " + document() + " 2>/dev/null";
    for (auto _ : state)
        if (!run_process(state, command)) break;
    std::remove(out.c_str());
}

constexpr int iterations = 3;

void register_all()
{
    for (int threads : thread_counts)
        benchmark::RegisterBenchmark("texture_system/cold", texture_system_cold)
            ->Arg(threads)->ArgName("threads")->Iterations(iterations)
            ->Unit(benchmark::kMillisecond)->UseManualTime();
    benchmark::RegisterBenchmark("oiiotool/level:13", oiiotool_level, ".png", "")
        ->Iterations(iterations)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("oiiotool_tiff/level:13", oiiotool_level, ".tif", "--compression none")
        ->Iterations(iterations)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("rsvg_convert/level:13", rsvg_convert_level)
        ->Iterations(iterations)->Unit(benchmark::kMillisecond)->UseRealTime();
}

std::string suffix() { return "/iterations:" + std::to_string(iterations); }

void print_table(const dorlin::bench::run_times& times)
{
    std::printf("\n%-8s %8s %10s %12s\n", "threads", "tiles", "ms", "tiles / s");
    for (int threads : thread_counts) {
        const double* ms = times.find("texture_system/cold/threads:" + std::to_string(threads) + suffix() + "/manual_time");
        if (ms) std::printf("%-8d %8d %10.1f %12.0f\n", threads, tiles_created[threads], *ms, tiles_created[threads] / (*ms / 1000));
    }
    const double *ours = times.find("oiiotool/level:13" + suffix() + "/real_time"),
                 *tiff = times.find("oiiotool_tiff/level:13" + suffix() + "/real_time"),
                 *theirs = times.find("rsvg_convert/level:13" + suffix() + "/real_time");
    if (ours && theirs)
        std::printf("\n%d px PNG: oiiotool %.0f ms, rsvg-convert %.0f ms, ratio %.2f\n", 1 << converted_level, *ours,
                    *theirs, *ours / *theirs);
    if (tiff) std::printf("%d px uncompressed TIFF: oiiotool %.0f ms\n", 1 << converted_level, *tiff);
}

} // namespace

int main(int argc, char** argv)
{
    // The module from the build tree, as OIIO_LIBRARY_PATH would name it.
    OIIO::attribute("plugin_searchpath", DORLIN_IMAGEIO_DIR);
    const int status = dorlin::bench::run_benchmarks(argc, argv, register_all, print_table);
    if (!document_path.empty()) std::remove(document_path.c_str());
    return status;
}
