// Loading time against document size: a document of n top-level groups,
// each with presentation in style=, a transform, its own dash list, a
// reference into defs and a forward reference, loads in time linear in n.
#include "document/document_root.hpp"
#include "scratch.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string write_document(int n)
{
    std::string path = dorlin::bench::scratch_file("load_" + std::to_string(n) + ".svg");
    std::ofstream out(path);
    out << "<svg width=\"1000\" height=\"1000\">\n<defs>\n";
    const int shared = n / 10 + 1;
    for (int i = 0; i < shared; ++i) out << "  <g id=\"d" << i << "\" style=\"fill:#ff0000;stroke-width:2\"/>\n";
    out << "</defs>\n";
    for (int i = 0; i < n; ++i) {
        out << "  <g id=\"g" << i << "\" transform=\"translate(" << i % 100 << "," << i % 37
            << ")\" style=\"fill:#00ff00;stroke:#000;stroke-dasharray:" << i + 1 << ",2\" clip-path=\"url(#d"
            << i % shared << ")\" mask=\"url(#later" << i << ")\"><g/></g>\n";
    }
    for (int i = 0; i < n; ++i) out << "  <g id=\"later" << i << "\"/>\n";
    out << "</svg>\n";
    return path;
}

void load_document(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::string path = write_document(n);
    for (auto _ : state) {
        dorlin::document_root root;
        root.load(path.c_str());
        benchmark::DoNotOptimize(root.elements().size());
    }
    state.SetComplexityN(n);
    std::remove(path.c_str());
}

} // namespace

BENCHMARK(load_document)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
