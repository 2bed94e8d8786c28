// Laying out one long text: a single text element of mixed Latin, Hebrew
// and Arabic words is compiled (shaped, ordered, placed and its outlines
// copied into the render tree) at growing lengths. Time per character stays
// flat when the layout is linear in the text's length.
#include "compile/document_compiler.hpp"
#include "document/document_root.hpp"
#include "scratch.hpp"
#include "compile/render_tree.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// Characters of text, about; the last is a megabyte of UTF-8.
const int lengths[] = {16 * 1024, 128 * 1024, 1024 * 1024};

const std::string& document(int bytes)
{
    static std::map<int, std::string> paths;
    auto found = paths.find(bytes);
    if (found != paths.end()) return found->second;
    const std::string p = dorlin::bench::scratch_file("text_" + std::to_string(bytes) + ".svg");
    std::ofstream out(p);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n"
        << "<text x=\"0\" y=\"10\" font-family=\"DejaVu Sans\" font-size=\"2\">";
    const std::string words = "The quick fox \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 AV To ";
    for (int written = 0; written < bytes; written += int(words.size())) out << words;
    out << "</text>\n</svg>\n";
    return paths.emplace(bytes, p).first->second;
}

void compile(benchmark::State& state, int bytes)
{
    dorlin::document_root root;
    root.load(document(bytes).c_str());
    for (auto _ : state) {
        std::unique_ptr<dorlin::render_tree> tree = dorlin::compile_document(root);
        benchmark::DoNotOptimize(tree->node_count());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes);
}

} // namespace

int main(int argc, char** argv)
{
    for (int n : lengths)
        benchmark::RegisterBenchmark(("text_layout/bytes:" + std::to_string(n)).c_str(), compile, n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int n : lengths) std::remove(document(n).c_str());
    return 0;
}
