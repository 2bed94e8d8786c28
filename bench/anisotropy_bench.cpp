// A grazing view through the anisotropic filter: the host program's ground
// plane (960 x 540, its default camera) covered with the 32 x 32
// checkerboard, drawn three ways in one run:
//   - plain: the checkerboard itself, 3 x 3 oversampling (isotropic filter);
//   - anisotropic: a wrapper opting the same document into up to 16 probes,
//     3 x 3 oversampling;
//   - reference: the plain document at 16 x 16 oversampling.
// Each picture's RMS grey difference to the reference is reported per band
// of rows between the horizon and the bottom edge, where the footprints run
// from very long and thin to nearly round, with the sampling times the host
// program reports (the median of several runs, plain and anisotropic
// alternating so that both see the same machine), beside the goals: RMS 5
// or less in every band, and the anisotropic scene in at most twice the
// plain scene's time.
//
// Near the horizon the reference has not settled: a pixel there spans
// dozens of squares in depth, and 16 samples along it still alias, so
// another number of samples gives another picture. Two more pictures show
// how far:
//   - exact: each pixel the exact average of the scene over its square,
//     worked out from the checkerboard's definition and the camera alone,
//     without the plug-in (exact_ground.hpp); it is drawn twice, the second
//     time with half the scan lines, to show it has settled;
//   - settled: the anisotropic wrapper's document with 64 probes at 8 x 8
//     oversampling, which changes by a fraction of a grey level from there
//     to 16 x 16.
// Every picture is also compared with those two.
//
//   anisotropy_bench [--threads N] [--runs R] [--mem-max MB] [--keep FOLDER]
//
// The scenes sample from every core unless --threads says otherwise, with
// the panel's tile budget unless --mem-max gives another (0: none). With
// --keep the pictures stay in FOLDER, the exact one as scene-exact.png.
#include "exact_ground.hpp"
#include "ground_view.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Row bands, first row included, last excluded; the horizon lies at row 73.
struct band {
    int first, end;
};
const band bands[] = {{74, 90}, {90, 110}, {110, 140}, {140, 200}, {200, 540}};
constexpr int band_count = sizeof bands / sizeof bands[0];

constexpr double rms_goal = 5.0;
constexpr double time_goal = 2.0; // anisotropic over plain

struct picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

void write_png(const std::string& path, const picture& p)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(p.width);
    image.height = png_uint_32(p.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, p.rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path);
}

picture exact_picture(const dorlin::bench::exact_ground_options& options)
{
    const dorlin::host::ground_view view;
    return {view.width, view.height, dorlin::bench::exact_checkerboard_ground(options)};
}

picture read_png(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error("cannot read " + path);
    image.format = PNG_FORMAT_RGBA;
    picture p;
    p.width = int(image.width);
    p.height = int(image.height);
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot read " + path);
    return p;
}

// Rec. 601 luma of one pixel, 0..255.
double grey(const picture& p, int column, int row)
{
    const std::uint8_t* px = &p.rgba[(std::size_t(row) * std::size_t(p.width) + std::size_t(column)) * 4];
    return 0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2];
}

double rms_in(const picture& a, const picture& b, const band& rows)
{
    double sum = 0;
    long n = 0;
    for (int row = rows.first; row < rows.end && row < a.height; ++row)
        for (int column = 0; column < a.width; ++column) {
            const double d = grey(a, column, row) - grey(b, column, row);
            sum += d * d;
            ++n;
        }
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

// Runs the host program's scene verb and returns the sampling time it
// reports ("... in 0.136 s: ...").
struct scene_settings {
    int threads = 0;      // 0: every core
    std::string mem_max;  // empty: the panel's default
};

double run_scene(const std::string& document, const std::string& output, int oversample, const scene_settings& set)
{
    std::string command = std::string(DORLIN_HOST_PATH) + " --plugin " + DORLIN_PLUGIN_PATH + " scene " + document +
                          " -o " + output + " --oversample " + std::to_string(oversample);
    if (set.threads > 0) command += " --threads " + std::to_string(set.threads);
    if (!set.mem_max.empty()) command += " --mem-max " + set.mem_max;
    FILE* run = popen(command.c_str(), "r");
    if (!run) throw std::runtime_error("cannot run " + command);
    char line[512];
    double seconds = -1;
    while (std::fgets(line, sizeof line, run)) {
        const char* at = std::strstr(line, " in ");
        if (at && seconds < 0) seconds = std::atof(at + 4);
    }
    if (pclose(run) != 0 || seconds < 0) throw std::runtime_error("failed: " + command);
    return seconds;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int run(int argc, char** argv)
{
    int runs = 5;
    scene_settings set;
    std::string keep;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--threads" && i + 1 < argc) set.threads = std::atoi(argv[++i]);
        else if (a == "--mem-max" && i + 1 < argc) set.mem_max = std::to_string(std::atoi(argv[++i]));
        else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--keep" && i + 1 < argc) keep = argv[++i];
        else {
            std::fprintf(stderr, "usage: anisotropy_bench [--threads N] [--runs R] [--mem-max MB] [--keep FOLDER]\n");
            return 2;
        }
    }
    // The wrapper names its document relative to the project folder.
    fs::current_path(DORLIN_SOURCE_DIR);
    const fs::path folder = keep.empty() ? fs::temp_directory_path() / "dorlin-anisotropy-bench" : fs::path(keep);
    fs::create_directories(folder);
    const std::string plain_png = (folder / "scene.png").string(), aniso_png = (folder / "scene-aniso.png").string(),
                      reference_png = (folder / "scene-reference.png").string(),
                      settled_png = (folder / "scene-settled.png").string();
    const std::string plain = "examples/checkerboard.svg", aniso = "examples/checkerboard-aniso.xml";
    // The wrapper's path is read from the project folder, as the example's.
    const std::string settled = (folder / "checkerboard-64.xml").string();
    {
        std::FILE* f = std::fopen(settled.c_str(), "w");
        if (!f) throw std::runtime_error("cannot write " + settled);
        std::fputs("<texture><tex:sampling anisotropy=\"64\"/><tex:src path=\"examples/checkerboard.svg\"/></texture>\n", f);
        std::fclose(f);
    }

    run_scene(plain, reference_png, 16, set);
    run_scene(settled, settled_png, 8, set);
    std::vector<double> plain_times, aniso_times;
    for (int r = 0; r < runs; ++r) {
        plain_times.push_back(run_scene(plain, plain_png, 3, set));
        aniso_times.push_back(run_scene(aniso, aniso_png, 3, set));
    }
    const picture reference = read_png(reference_png), flat = read_png(plain_png), filtered = read_png(aniso_png),
                  settled_picture = read_png(settled_png);
    dorlin::bench::exact_ground_options fine, coarse;
    coarse.lines_per_square = fine.lines_per_square / 2;
    coarse.least_lines = fine.least_lines / 2;
    coarse.most_lines = fine.most_lines / 2;
    const picture exact = exact_picture(fine), exact_coarse = exact_picture(coarse);
    if (!keep.empty()) write_png((folder / "scene-exact.png").string(), exact);

    // The RMS goal, judged against the 16 x 16 reference and against the
    // exact picture.
    bool met_reference = true, met_exact = true;
    auto row_of = [&](const char* name, const picture& p, const picture& against, bool* judged) {
        std::printf("%-22s", name);
        for (const band& b : bands) {
            const double rms = rms_in(p, against, b);
            if (judged && rms > rms_goal) *judged = false;
            std::printf("  %7.1f", rms);
        }
        std::printf("\n");
    };
    auto heading = [](const char* title) {
        std::printf("%s\n%-22s", title, "rows");
        for (const band& b : bands) std::printf("  %3d-%-3d", b.first, b.end);
        std::printf("\n");
    };
    std::printf("RMS grey difference by rows (goal %.0f or less)\n", rms_goal);
    heading("against 16 x 16 oversampling:");
    row_of("isotropic, 3 x 3", flat, reference, nullptr);
    row_of("anisotropic, 3 x 3", filtered, reference, &met_reference);
    heading("against 64 probes at 8 x 8:");
    row_of("isotropic, 3 x 3", flat, settled_picture, nullptr);
    row_of("anisotropic, 3 x 3", filtered, settled_picture, nullptr);
    row_of("isotropic, 16 x 16", reference, settled_picture, nullptr);
    heading("against the exact picture:");
    row_of("isotropic, 3 x 3", flat, exact, nullptr);
    row_of("anisotropic, 3 x 3", filtered, exact, &met_exact);
    row_of("isotropic, 16 x 16", reference, exact, nullptr);
    row_of("64 probes, 8 x 8", settled_picture, exact, nullptr);
    row_of("exact, half the lines", exact_coarse, exact, nullptr);
    const double plain_s = median(plain_times), aniso_s = median(aniso_times);
    const double ratio = aniso_s / plain_s;
    const bool met_time = ratio <= time_goal;
    std::printf("time, median of %d: isotropic %.3f s, anisotropic %.3f s, %.2f x (goal %.0f x or less)\n", runs,
                plain_s, aniso_s, ratio, time_goal);
    // On a machine shared with other work the fastest run of each is the
    // one least disturbed.
    const double plain_fastest = *std::min_element(plain_times.begin(), plain_times.end());
    const double aniso_fastest = *std::min_element(aniso_times.begin(), aniso_times.end());
    std::printf("time, fastest of %d: isotropic %.3f s, anisotropic %.3f s, %.2f x\n", runs, plain_fastest,
                aniso_fastest, aniso_fastest / plain_fastest);
    std::printf("RMS goal against 16 x 16 %s, against the exact picture %s; time goal %s\n",
                met_reference ? "met" : "missed", met_exact ? "met" : "missed", met_time ? "met" : "missed");
    if (keep.empty()) fs::remove_all(folder);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "anisotropy_bench: %s\n", e.what());
        return 1;
    }
}
