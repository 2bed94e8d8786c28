// The compile of the render tree against loading, for documents of growing
// size: time of each, and the heap each keeps. The document's own memory
// (elements, attribute entries, paths) is what the load leaves allocated;
// the tree's is what the compile leaves allocated on top of it.
#include "compile/document_compiler.hpp"
#include "document/document_root.hpp"
#include "growth_document.hpp"
#include "run_times.hpp"
#include "scratch.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>

namespace {

const int sizes[] = {1000, 10000, 100000};

const std::string& document(int shapes)
{
    // Remembers the sizes already written, so the load and compile runs of one size share a file.
    // Entries of a std::map stay put when others are added, which keeps the returned references
    // good.
    static std::map<int, std::string> paths;
    auto found = paths.find(shapes);
    if (found != paths.end()) return found->second;
    const std::string p = dorlin::bench::scratch_file("compile_" + std::to_string(shapes) + ".svg");
    dorlin::bench::write_growth_document(p, shapes);
    return paths.emplace(shapes, p).first->second;
}

std::size_t heap_in_use() { return mallinfo2().uordblks; }

struct footprint {
    double document_bytes = 0;
    double tree_bytes = 0;
};
std::map<int, footprint> footprints;

void load(benchmark::State& state, int shapes)
{
    // The root lives for one iteration, so its destruction is timed along with the load.
    for (auto _ : state) {
        dorlin::document_root root;
        root.load(document(shapes).c_str());
        benchmark::DoNotOptimize(root.elements().size());
    }
}

void compile(benchmark::State& state, int shapes)
{
    // Read before the root exists, so that loaded minus before covers what the document keeps.
    const std::size_t before = heap_in_use();
    dorlin::document_root root;
    root.load(document(shapes).c_str());
    const std::size_t loaded = heap_in_use();
    std::size_t compiled = loaded;
    for (auto _ : state) {
        // The tree dies at the end of each iteration, after timing has resumed, so freeing it
        // counts as compile time. It also means that one tree at a time is on the heap when the
        // reading is taken.
        std::unique_ptr<dorlin::render_tree> tree = dorlin::compile_document(root);
        state.PauseTiming();
        compiled = heap_in_use();
        state.ResumeTiming();
        benchmark::DoNotOptimize(tree->node_count());
    }
    // The last iteration's reading is the one kept. With readings of 10, 30 and 45 MB for before,
    // loaded and compiled, the document gets 20 MB, the tree 15 MB, and the table shows a ratio of
    // 0.75.
    footprints[shapes] = {double(loaded - before), double(compiled - loaded)};
}

void register_all()
{
    for (int n : sizes) {
        benchmark::RegisterBenchmark(("load/shapes:" + std::to_string(n)).c_str(), load, n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("compile/shapes:" + std::to_string(n)).c_str(), compile, n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
}

void print_table(const dorlin::bench::run_times& times)
{
    std::printf("\n%10s %10s %12s %12s %14s %12s %8s\n", "shapes", "load ms", "compile ms", "ratio", "document MB",
                "tree MB", "ratio");
    for (int n : sizes) {
        // The library appends "/iterations:3" to the registered name because the count is fixed,
        // so this text must change together with the names and counts in register_all.
        const double* l = times.find("load/shapes:" + std::to_string(n) + "/iterations:3");
        const double* c = times.find("compile/shapes:" + std::to_string(n) + "/iterations:3");
        const footprint& f = footprints[n];
        // A size lacking either time gets no row, which also keeps the divisions below away from a
        // footprint that compile never filled.
        if (!l || !c) continue;
        std::printf("%10d %10.1f %12.1f %12.2f %14.2f %12.2f %8.2f\n", n, *l, *c, *c / *l, f.document_bytes / 1e6,
                    f.tree_bytes / 1e6, f.tree_bytes / f.document_bytes);
    }
    std::printf("goals: compile time at most the load time, tree at most twice the document's memory\n");
    for (int n : sizes) std::remove(document(n).c_str());
}

} // namespace

int main(int argc, char** argv) { return dorlin::bench::run_benchmarks(argc, argv, register_all, print_table); }
