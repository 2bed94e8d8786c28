// Debian's rsvg-convert drawing a document at a pixel size, timed as a
// whole process (start, reading, drawing, PNG encoding): the comparison
// the level benchmarks report their ratios against.
#pragma once

#include "scratch.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace dorlin::bench {

inline void time_rsvg_convert(benchmark::State& state, const std::string& svg, int side)
{
    if (std::system("command -v rsvg-convert >/dev/null") != 0) {
        state.SkipWithError("rsvg-convert is not installed");
        return;
    }
    const std::string out = scratch_file("rsvg_convert.png");
    const std::string command = "rsvg-convert -w " + std::to_string(side) + " -h " + std::to_string(side) + " -o " +
                                out + " " + svg + " 2>/dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("rsvg-convert failed");
    std::remove(out.c_str());
    state.SetLabel(std::to_string(side) + " px");
}

} // namespace dorlin::bench
