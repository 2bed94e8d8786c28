// Bounded work per tile: every document of the project's corpus (the fuzz
// seeds, the examples, the test fixtures) and a set of generated hostile
// documents is read in a process of its own, and a sample of its tiles of
// levels 8 to 14 is drawn: every tile of levels 8 to 10 and the tiles on
// both diagonals of levels 11 to 14. Each input's row gives the slowest
// tile and the process's peak resident memory, beside the goals of 1 s per
// tile and 512 MB. An input stops being sampled once its tiles have taken the time
// budget (--seconds, 30 by default), and a process still drawing well past
// that is stopped and reported as such; so the figures of the slowest
// inputs rest on fewer tiles, which the row says.
//
//   bounded_work_bench [--seconds N] [--generated-only] [file ...]
//
// With files, only those are measured.
#include "bench_image.hpp"

#include "base/image_buffer.hpp"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

constexpr double tile_goal_seconds = 1.0;
constexpr double memory_goal_megabytes = 512.0;
// Files above this size are outside the corpus the goals speak of.
constexpr std::uintmax_t largest_input = 1 << 20;

struct tile_ref {
    int level, x, y;
};

// Every tile of levels 8 to 10, and the tiles on both diagonals of levels
// 11 to 14.
std::vector<tile_ref> tile_sample()
{
    std::vector<tile_ref> tiles;
    for (int level = 8; level <= 10; ++level) {
        const int across = dorlin::bench::tiles_across(level);
        for (int y = 0; y < across; ++y)
            for (int x = 0; x < across; ++x) tiles.push_back({level, x, y});
    }
    for (int level = 11; level <= 14; ++level) {
        const int across = dorlin::bench::tiles_across(level);
        for (int i = 0; i < across; ++i) {
            tiles.push_back({level, i, i});
            if (across - 1 - i != i) tiles.push_back({level, across - 1 - i, i});
        }
    }
    return tiles;
}

double seconds_since(clock_type::time_point start)
{
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// In the measuring process: reads the document and draws the sample,
// writing one line per step to `out` so that a process stopped half way
// still leaves its figures behind.
[[noreturn]] void measure(const std::string& path, double budget, int out)
{
    // Each line goes out by a bare write, with no stdio buffer in between, so it is in the pipe
    // before the next step starts and survives the process being killed.
    auto say = [&](const std::string& line) {
        const std::string text = line + "\n";
        if (write(out, text.data(), text.size()) < 0) _exit(2);
    };
    const auto load_start = clock_type::now();
    std::unique_ptr<dorlin::image> texture;
    try {
        texture = dorlin::bench::open_image(path);
    } catch (const std::exception& e) {
        std::string what = e.what();
        // Line breaks would split the message into extra lines for run_one to parse, and a bar
        // would open a new cell in the printed table.
        for (char& c : what)
            if (c == '\n' || c == '|') c = ' ';
        say("error " + what);
        // _exit skips the exit handlers and stdio buffers inherited from the parent. It counts as
        // a normal exit, so run_one doesn't report a stopped process.
        _exit(0);
    }
    say("loaded " + std::to_string(seconds_since(load_start)));
    dorlin::owned_image target(dorlin::bench::tile_target_side, dorlin::bench::tile_target_side);
    const auto sample_start = clock_type::now();
    double worst = 0.0;
    int drawn = 0;
    std::string worst_tile;
    for (const tile_ref& t : tile_sample()) {
        // Even a budget of 0 tries one tile. The check runs between tiles, so a slow tile
        // overshoots the budget; only the alarm set in run_one cuts into one.
        if (drawn > 0 && seconds_since(sample_start) > budget) break;
        const auto start = clock_type::now();
        try {
            texture->render_region(t.level, t.x, t.y, target.rbuf());
        } catch (const std::exception& e) {
            say(std::string("error drawing: ") + e.what());
            _exit(0);
        }
        const double took = seconds_since(start);
        ++drawn;
        if (took > worst) {
            worst = took;
            worst_tile = std::to_string(t.level) + ":" + std::to_string(t.x) + "," + std::to_string(t.y);
        }
        // Each line repeats the running worst and the count, so the last to arrive is enough. If
        // tiles take 0.2, 0.5 and 0.1 s, the third line says 0.5, a count of 3 and the second
        // tile's name.
        say("tile " + std::to_string(worst) + " " + std::to_string(drawn) + " " + worst_tile);
    }
    say("done");
    _exit(0);
}

// What the parent learned about one input. The -1 in load and worst means that no such line
// arrived: print_row shows a dash for it, and main's search for the slowest passes over it.
struct outcome {
    std::string name;
    std::string error;
    double load = -1.0, worst = -1.0;
    int tiles = 0;
    std::string worst_tile;
    bool finished = false, stopped = false;
    double peak_megabytes = 0.0;
};

// Forks a child that runs measure, collects its lines until the pipe closes, then reaps it for its
// exit status and memory use. A process per input lets a crash or an endless tile cost a single
// row. The alarm allows four budgets and a minute, 180 s for the default 30.
outcome run_one(const std::string& name, const std::string& path, double budget)
{
    outcome o;
    o.name = name;
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) std::exit(1);
    // Text still buffered in stdio would be copied into the child by fork and could be printed
    // twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        // Past this, the process is stopped: a tile that never ends is
        // reported with what came before it.
        alarm(unsigned(budget * 4 + 60));
        measure(path, budget, pipe_ends[1]);
    }
    // The parent has to drop its own write end: read reports the end of the pipe only once no
    // process holds one, and the loop below would otherwise wait for ever.
    close(pipe_ends[1]);
    std::string text;
    char buffer[4096];
    // Read to the end before waiting. A child blocked on a full pipe would never exit, and waiting
    // for it first would hang both.
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where getrusage for children would give the largest
    // so far. On Linux ru_maxrss is in kilobytes, so 2097152 becomes 2048 MB.
    wait4(child, &status, 0, &usage);
    o.peak_megabytes = double(usage.ru_maxrss) / 1024.0;
    // Ended by a signal, be it the alarm, a crash or the kernel reclaiming memory; an _exit with
    // any status is not a stop.
    o.stopped = !WIFEXITED(status);

    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "error") {
            std::getline(words, o.error);
            if (!o.error.empty() && o.error[0] == ' ') o.error.erase(0, 1);
        } else if (kind == "loaded") {
            words >> o.load;
        } else if (kind == "tile") {
            words >> o.worst >> o.tiles >> o.worst_tile;
        } else if (kind == "done") {
            o.finished = true;
        }
    }
    return o;
}

// --- generated inputs

std::string svg(const std::string& body, const std::string& defs = "")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"256\" "
           "height=\"256\">\n<defs>" +
           defs + "</defs>\n<rect width=\"256\" height=\"256\" fill=\"#eee\"/>\n" + body + "</svg>\n";
}

std::string repeated(int count, const std::function<std::string(int)>& item)
{
    std::string all;
    for (int i = 0; i < count; ++i) all += item(i);
    return all;
}

// No two texts share a family name. They sit on a 16 by 16 grid that starts over after 256: number
// 300 has column 12 and row 18 % 16 = 2, hence x 192 and y 40.
std::string font_families(int count)
{
    return svg(repeated(count, [](int i) {
        return "<text x=\"" + std::to_string(i % 16 * 16) + "\" y=\"" + std::to_string(8 + i / 16 % 16 * 16) +
               "\" font-size=\"10\" font-family=\"Family " + std::to_string(i) + "\">A</text>\n";
    }));
}

// The groups share one filter, and each blurs the finished result of the group inside it, so the
// blurs stack depth times.
std::string nested_filters(int depth)
{
    const std::string defs = "<filter id=\"f\"><feGaussianBlur stdDeviation=\"1\"/></filter>";
    std::string body = repeated(depth, [](int) { return std::string("<g filter=\"url(#f)\">"); });
    body += "<circle cx=\"128\" cy=\"128\" r=\"60\" fill=\"#36c\"/>";
    body += repeated(depth, [](int) { return std::string("</g>"); }) + "\n";
    return svg(body, defs);
}

// A dash list of one value serves as dash and gap alike, so the pattern repeats every 0.002 units
// and a 256-unit line holds 128 000 dashes. With 100 lines the first lies at y 1.28 and the next
// at 3.84.
std::string dashed_lines(int count)
{
    return svg(repeated(count, [count](int i) {
        const std::string y = std::to_string(256.0 * (i + 0.5) / count);
        return "<line x1=\"0\" y1=\"" + y + "\" x2=\"256\" y2=\"" + y +
               "\" stroke=\"#000\" stroke-width=\"0.5\" stroke-dasharray=\"0.001\"/>\n";
    }));
}

// Four levels of ten uses of the level below, the ten of the first level
// each blurred, over one circle: 10 000 blurred uses from a few kilobytes.
std::string blurred_uses()
{
    std::string defs = "<filter id=\"b\"><feGaussianBlur stdDeviation=\"2\"/></filter>"
                       "<circle id=\"u0\" r=\"3\" fill=\"#c33\"/>";
    // Odd levels spread their copies along x, even ones along y. A circle with indices a, b, c and
    // d from level 1 up is centred on x = 4 + 2.5a + 0.6c, y = 4 + 25b + 6d.
    const double step[4] = {2.5, 25.0, 0.6, 6.0};
    for (int level = 1; level <= 4; ++level) {
        defs += "<g id=\"u" + std::to_string(level) + "\">";
        defs += repeated(10, [&](int i) {
            const bool across = level % 2 == 1;
            const std::string offset = std::to_string(i * step[level - 1]);
            // Only level 1 carries the filter, so each circle is blurred by itself; on a higher
            // level the blur would take in whole groups at once.
            return "<use xlink:href=\"#u" + std::to_string(level - 1) + "\" " + (across ? "x" : "y") + "=\"" +
                   offset + "\"" + (level == 1 ? " filter=\"url(#b)\"" : "") + "/>";
        });
        defs += "</g>";
    }
    return svg("<use xlink:href=\"#u4\" x=\"4\" y=\"4\"/>\n", defs);
}

// One polyline of a million vertices that names a marker for all of them,
// drawing nothing itself: the placements stop at the walk's budget of
// followed references.
std::string marked_vertices(int count)
{
    const std::string defs = "<marker id=\"m\" markerWidth=\"4\" markerHeight=\"4\" refX=\"2\" refY=\"2\" "
                             "orient=\"auto\"><path d=\"M0 0 L4 2 L0 4 Z\" fill=\"#c33\"/></marker>";
    std::string points;
    // No coordinate exceeds 251, so a vertex takes at most 8 characters with its comma and space,
    // and the string never has to grow. Vertex 7 becomes 15,145; the pattern repeats after 248
    // vertices.
    points.reserve(std::size_t(count) * 8);
    for (int i = 0; i < count; ++i)
        points += std::to_string(4 + (i * 37) % 248) + "," + std::to_string(4 + (i * 91) % 248) + " ";
    return svg("<polyline fill=\"none\" marker=\"url(#m)\" points=\"" + points + "\"/>\n", defs);
}

// A hundred rows of a hundred uses of one blurred rectangle that covers
// the page, each use moved by `step` from the one before (0: all at one
// place).
std::string blurred_page_uses(double step)
{
    auto at = [step](int i) { return std::to_string(i * step); };
    std::string defs = "<filter id=\"b\"><feGaussianBlur stdDeviation=\"4\"/></filter>"
                       "<rect id=\"page\" width=\"256\" height=\"256\" fill=\"#36c\" fill-opacity=\"0.01\" "
                       "filter=\"url(#b)\"/>";
    defs += "<g id=\"row\">" +
            repeated(100, [&](int i) { return "<use xlink:href=\"#page\" x=\"" + at(i) + "\"/>"; }) + "</g>";
    return svg(repeated(100, [&](int i) { return "<use xlink:href=\"#row\" y=\"" + at(i) + "\"/>\n"; }), defs);
}

// A polyline whose every vertex carries a marker drawn through a blur.
std::string blurred_marker_vertices(int count)
{
    const std::string defs = "<filter id=\"b\"><feGaussianBlur stdDeviation=\"1\"/></filter>"
                             "<marker id=\"m\" markerWidth=\"6\" markerHeight=\"6\" refX=\"3\" refY=\"3\" "
                             "markerUnits=\"userSpaceOnUse\"><circle cx=\"3\" cy=\"3\" r=\"2\" fill=\"#c33\" "
                             "filter=\"url(#b)\"/></marker>";
    std::string points;
    for (int i = 0; i < count; ++i)
        points += std::to_string(4 + (i * 37) % 248) + "," + std::to_string(4 + (i * 91) % 248) + " ";
    return svg("<polyline fill=\"none\" stroke=\"#333\" stroke-width=\"0.1\" marker=\"url(#m)\" points=\"" +
                   points + "\"/>\n",
               defs);
}

// A primitive without an in attribute takes the result of the one before it, so these form a
// single chain of count blurs rather than separate passes over the shape.
std::string blur_primitives(int count)
{
    const std::string defs = "<filter id=\"many\">" + repeated(count, [](int) {
                                 return std::string("<feGaussianBlur stdDeviation=\"0.5\"/>");
                             }) + "</filter>";
    return svg("<rect x=\"64\" y=\"64\" width=\"128\" height=\"128\" fill=\"#393\" filter=\"url(#many)\"/>\n", defs);
}

// Each entity holds ten references to the one below: lol1 stands for 10 words, lol2 for 100 and
// lol9 for 10^9, about 3 GB if expanded in full. It doesn't use svg(), since the DOCTYPE has to
// precede the root element.
std::string billion_laughs()
{
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        const std::string previous = i == 1 ? "lol" : "lol" + std::to_string(i - 1);
        text += "<!ENTITY lol" + std::to_string(i) + " \"" +
                repeated(10, [&](int) { return "&" + previous + ";"; }) + "\">\n";
    }
    text += "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\">"
            "<rect width=\"256\" height=\"256\" fill=\"#eee\"/><text x=\"10\" y=\"100\">&lol9;</text></svg>\n";
    return text;
}

std::string deep_nesting(int depth)
{
    return svg(repeated(depth, [](int) { return std::string("<g>"); }) + "<rect width=\"10\" height=\"10\"/>" +
               repeated(depth, [](int) { return std::string("</g>"); }) + "\n");
}

struct generated {
    std::string name;
    std::function<std::string()> make;
};

std::vector<generated> generated_inputs()
{
    return {
        {"1 000 font families", [] { return font_families(1000); }},
        {"80 nested filtered groups", [] { return nested_filters(80); }},
        {"250 nested filtered groups", [] { return nested_filters(250); }},
        {"100 lines, dasharray 0.001", [] { return dashed_lines(100); }},
        {"1 000 lines, dasharray 0.001", [] { return dashed_lines(1000); }},
        {"10 000 blurred uses", [] { return blurred_uses(); }},
        {"100 x 100 uses of a blurred page", [] { return blurred_page_uses(0.0); }},
        {"100 x 100 uses of a blurred page, each moved by 0.01", [] { return blurred_page_uses(0.01); }},
        {"20 000 vertices with a blurred marker", [] { return blurred_marker_vertices(20000); }},
        {"10 000 feGaussianBlur primitives", [] { return blur_primitives(10000); }},
        {"1 000 000 marked vertices", [] { return marked_vertices(1000000); }},
        {"billion laughs", [] { return billion_laughs(); }},
        {"100 000-deep nesting", [] { return deep_nesting(100000); }},
    };
}

std::vector<fs::path> corpus_files()
{
    std::vector<fs::path> files;
    for (const char* folder : {"tests/fuzz/corpus", "examples", "tests/fixtures"}) {
        const fs::path root = fs::path(DORLIN_SOURCE_DIR) / folder;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.file_size() > largest_input) continue;
            const std::string ext = entry.path().extension().string();
            if (ext == ".svg" || ext == ".xml" || ext.empty()) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void print_row(const outcome& o)
{
    char worst[64] = "-", load[32] = "-";
    if (o.worst >= 0) std::snprintf(worst, sizeof worst, "%.3f s (%d tiles, %s)", o.worst, o.tiles, o.worst_tile.c_str());
    if (o.load >= 0) std::snprintf(load, sizeof load, "%.3f s", o.load);
    std::string verdict;
    if (!o.error.empty()) verdict = "error: " + o.error.substr(0, 60);
    else if (o.stopped) verdict = "stopped while drawing";
    // A stopped process counts as over the goal even when the tiles it did finish were quick.
    const bool over = o.worst > tile_goal_seconds || o.peak_megabytes > memory_goal_megabytes || o.stopped;
    if (verdict.empty()) verdict = over ? "OVER GOAL" : "within goals";
    else if (over) verdict += ", OVER GOAL";
    if (o.error.empty() && o.tiles < int(tile_sample().size()))
        verdict += " (sample cut at the time budget after " + std::to_string(o.tiles) + " tiles)";
    std::printf("| %s | %s | %s | %.0f MB | %s |\n", o.name.c_str(), load, worst, o.peak_megabytes, verdict.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    double budget = 30.0;
    bool generated_only = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) budget = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--generated-only") == 0) generated_only = true;
        else files.push_back(argv[i]);
    }
    std::printf("| input | load | worst tile (tiles drawn, level:x,y) | peak RSS | against 1 s / 512 MB |\n");
    std::printf("|---|---|---|---|---|\n");
    if (!files.empty()) {
        for (const std::string& f : files) print_row(run_one(f, f, budget));
        return 0;
    }
    const fs::path folder = fs::temp_directory_path() / ("dorlin_bounded_work_" + std::to_string(getpid()));
    fs::create_directories(folder);
    int n = 0;
    for (const generated& g : generated_inputs()) {
        const fs::path path = folder / ("input" + std::to_string(n++) + ".svg");
        std::ofstream(path) << g.make();
        const double kilobytes = double(fs::file_size(path)) / 1024.0;
        char name[128];
        std::snprintf(name, sizeof name, "%s (%.1f kB)", g.name.c_str(), kilobytes);
        print_row(run_one(name, path.string(), budget));
    }
    fs::remove_all(folder);
    if (generated_only) return 0;
    std::printf("\n");

    outcome slowest, largest;
    int measured = 0, errors = 0;
    for (const fs::path& f : corpus_files()) {
        const std::string name = fs::relative(f, DORLIN_SOURCE_DIR).string();
        outcome o = run_one(name, f.string(), budget);
        print_row(o);
        ++measured;
        if (!o.error.empty()) ++errors;
        if (o.worst > slowest.worst) slowest = o;
        if (o.peak_megabytes > largest.peak_megabytes) largest = o;
    }
    std::printf("\ncorpus: %d files, %d ended with an error (not a document, or the document's own error);\n", measured,
                errors);
    std::printf("slowest tile %.3f s (%s), largest peak RSS %.0f MB (%s)\n", slowest.worst, slowest.name.c_str(),
                largest.peak_megabytes, largest.name.c_str());
    return 0;
}
