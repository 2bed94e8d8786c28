// Loading time against style-sheet size: 10 000 elements styled by a sheet
// of class, id, attribute, child and descendant rules, from 128 kB to 1 MB.
// The cascade files each rule under its rightmost class, id or type, so an
// element meets only the rules that may match it and loading grows linearly
// with the sheet. rsvg-convert reads the same file and writes a 16-pixel
// picture, which is mostly its own parsing and cascade.
#include "document/document_root.hpp"
#include "run_times.hpp"
#include "scratch.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int element_count = 10000;
const std::vector<int> sheet_kilobytes{128, 256, 512, 1024};

// One rule of five shapes in turn; rule i names class, id or attribute
// value i, so the rules spread over the elements.
std::string rule(int i)
{
    std::ostringstream out;
    const int target = i % element_count;
    switch (i % 5) {
    case 0: out << ".c" << target << " { fill: #" << std::hex << (0x100000 + i * 37) % 0xffffff << std::dec << "; }\n"; break;
    case 1: out << "#e" << target << " { stroke: rgb(" << i % 256 << ", 20, 30); stroke-width: 2; }\n"; break;
    case 2: out << "rect[data-k=\"" << target << "\"] { opacity: 0.5; }\n"; break;
    case 3: out << "g > .c" << target << " { fill-opacity: 80%; }\n"; break;
    default: out << "svg g .c" << target << ":first-child { stroke-dasharray: 4 2; }\n"; break;
    }
    return out.str();
}

std::string write_document(int kilobytes)
{
    const std::string path = dorlin::bench::scratch_file("sheet_" + std::to_string(kilobytes) + ".svg");
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n<style>\n";
    std::size_t written = 0;
    for (int i = 0; written < std::size_t(kilobytes) * 1024; ++i) {
        const std::string r = rule(i);
        out << r;
        written += r.size();
    }
    out << "</style>\n";
    for (int i = 0; i < element_count; ++i) {
        if (i % 10 == 0) out << "<g>\n";
        out << "  <rect id=\"e" << i << "\" class=\"c" << i << " shape\" data-k=\"" << i << "\" x=\"" << i % 100 * 10
            << "\" y=\"" << i / 100 * 10 << "\" width=\"8\" height=\"8\"/>\n";
        if (i % 10 == 9) out << "</g>\n";
    }
    out << "</svg>\n";
    return path;
}

std::string run_name(const char* who, int kilobytes) { return std::string(who) + "/" + std::to_string(kilobytes) + "kB"; }

void load_document(benchmark::State& state, int kilobytes)
{
    const std::string path = write_document(kilobytes);
    for (auto _ : state) {
        dorlin::document_root root;
        root.load(path.c_str());
        benchmark::DoNotOptimize(root.elements().size());
    }
    std::remove(path.c_str());
}

void rsvg_convert_load(benchmark::State& state, int kilobytes)
{
    if (std::system("command -v rsvg-convert >/dev/null") != 0) {
        state.SkipWithError("rsvg-convert is not installed");
        return;
    }
    const std::string path = write_document(kilobytes);
    const std::string picture = dorlin::bench::scratch_file("sheet.png");
    const std::string command = "rsvg-convert -w 16 -h 16 -o " + picture + " " + path;
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("rsvg-convert failed");
    std::remove(path.c_str());
    std::remove(picture.c_str());
}

void register_all()
{
    for (int kb : sheet_kilobytes) {
        benchmark::RegisterBenchmark(run_name("dorlin", kb).c_str(), load_document, kb)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(run_name("rsvg_convert", kb).c_str(), rsvg_convert_load, kb)
            ->Unit(benchmark::kMillisecond);
    }
}

void print_table(const dorlin::bench::run_times& times)
{
    std::printf("\n%-8s %10s %10s %14s %8s\n", "sheet", "dorlin ms", "per kB", "rsvg-convert", "ratio");
    for (int kb : sheet_kilobytes) {
        const double* ours = times.find(run_name("dorlin", kb));
        const double* theirs = times.find(run_name("rsvg_convert", kb));
        if (!ours) continue;
        std::printf("%5d kB %10.1f %10.3f", kb, *ours, *ours / kb);
        if (theirs) std::printf(" %14.1f %8.2f", *theirs, *ours / *theirs);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) { return dorlin::bench::run_benchmarks(argc, argv, register_all, print_table); }
