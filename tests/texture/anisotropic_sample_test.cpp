// The anisotropic filter on synthetic levels whose pixels are known: the
// probes' places and weights, and answers worked out by hand.
#include "texture/anisotropic_sampler.hpp"
#include "texture/epoch_domain.hpp"
#include "texture/image.hpp"
#include "texture/sampler.hpp"

#include "support/base/scratch_folder.hpp"
#include "support/texture/tile_test_renderers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace {

using dorlin::texel;
using dorlin::tile_cache;
using dorlin::testing::grey;
using dorlin::testing::pattern_renderer;

const dorlin::rgba8 black(0, 0, 0, 255), white(255, 255, 255, 255), red(255, 0, 0, 255);

struct sampling {
    tile_cache cache;
    pattern_renderer source;

    explicit sampling(pattern_renderer::pattern p) : source(std::move(p)) {}
    texel at(float x, float y, const float* dxt, const float* dyt, int anisotropy, int type = dorlin::extend_edge,
             float fidelity = 0.0f, int radius = 1)
    {
        return dorlin::sample_anisotropic(cache, source, 9, type, x, y, dxt, dyt, radius, fidelity, anisotropy);
    }
    texel isotropic(float x, float y, const float* dxt, const float* dyt, int type = dorlin::extend_edge,
                    float fidelity = 0.0f, int radius = 1)
    {
        return dorlin::sample_any(cache, source, 9, type, x, y, dxt, dyt, radius, fidelity);
    }
};

void expect_same(const texel& t, const texel& u, const char* what)
{
    EXPECT_EQ(t.intensity, u.intensity) << what;
    EXPECT_EQ(t.r, u.r) << what;
    EXPECT_EQ(t.g, u.g) << what;
    EXPECT_EQ(t.b, u.b) << what;
    EXPECT_EQ(t.a, u.a) << what;
    EXPECT_EQ(t.dx, u.dx) << what;
    EXPECT_EQ(t.dy, u.dy) << what;
}

// Pixels of every level: a checkerboard of 3-pixel squares with a ramp in
// it, so that neither levels nor positions look alike.
dorlin::rgba8 busy(int level, int x, int y)
{
    const int v = ((x / 3 + y / 3) % 2 ? 200 : 40) + (x * 7 + y * 3 + level * 11) % 50;
    return grey(v);
}

TEST(anisotropic_sample, round_footprints_and_opted_out_queries_answer_as_the_isotropic_filter)
{
    const float s = 0.01f, c = std::cos(0.5f), n = std::sin(0.5f);
    const struct {
        const char* what;
        float dxt[2], dyt[2];
        int anisotropy;
        float fidelity;
    } cases[] = {
        {"a circle", {s, 0}, {0, s}, 16, 0.0f},
        {"a circle turned", {s * c, s * n}, {-s * n, s * c}, 16, 0.0f},
        {"a circle, two levels blended", {s * c, s * n}, {-s * n, s * c}, 16, -0.5f},
        {"a long footprint without the opt-in", {16 * s, 0}, {0, s}, 1, 0.0f},
        {"a long footprint, anisotropy 0", {16 * s, 0}, {0, s}, 0, 0.0f},
        {"no footprint at all", {0, 0}, {0, 0}, 16, 0.0f},
    };
    const float places[][2] = {{0.1f, 0.2f}, {-0.73f, 0.41f}, {0.999f, -0.999f}, {1.7f, -2.3f}};
    for (const auto& e : cases)
        for (const auto& p : places)
            for (int type : {dorlin::extend_edge, dorlin::extend_repeat, dorlin::extend_clip}) {
                sampling a(busy), b(busy);
                expect_same(a.at(p[0], p[1], e.dxt, e.dyt, e.anisotropy, type, e.fidelity),
                            b.isotropic(p[0], p[1], e.dxt, e.dyt, type, e.fidelity), e.what);
            }
    // Without footprint vectors the default level serves, as always.
    sampling a(busy), b(busy);
    expect_same(a.at(0.3f, 0.3f, nullptr, nullptr, 16), b.isotropic(0.3f, 0.3f, nullptr, nullptr), "none given");
}

TEST(anisotropic_sample, the_weights_are_equal_and_sum_to_one)
{
    // Probes at most a minor axis (two semi-axes) apart over the major
    // semi-axis: half the ratio, rounded up; past 64 of them the minor
    // semi-axis widens to major / 128. Each weighs 1 / count, which the
    // texture of one colour below shows.
    for (int ratio = 3; ratio <= 140; ++ratio) {
        const float dxt[2] = {float(ratio) / 128, 0}, dyt[2] = {0, 1.0f / 128};
        const dorlin::probe_row row = dorlin::probes_for(dorlin::ellipse_of(dxt, dyt), 64);
        const int count = ratio <= 128 ? (ratio + 1) / 2 : 64;
        ASSERT_EQ(row.count, count) << ratio;
        EXPECT_EQ(row.minor, ratio <= 128 ? 1 / 128.0 : ratio / 16384.0) << ratio;
    }
    // So a texture of one colour gives that colour back exactly, however
    // long the footprint.
    const float dxt[2] = {0.2f, 0.1f}, dyt[2] = {-0.004f, 0.008f};
    sampling s([](int, int, int) { return dorlin::rgba8(90, 120, 200, 255); });
    const texel t = s.at(0.1f, -0.2f, dxt, dyt, 16);
    EXPECT_EQ(t.r, 90 * 64);
    EXPECT_EQ(t.g, 120 * 64);
    EXPECT_EQ(t.b, 200 * 64);
    EXPECT_EQ(t.a, 255 * 64);
    EXPECT_EQ(t.dx, 0);
    EXPECT_EQ(t.dy, 0);
}

TEST(anisotropic_sample, the_probes_of_a_long_footprint_lie_inside_it)
{
    const struct {
        float dxt[2], dyt[2];
    } cases[] = {
        {{0.3f, 0.1f}, {-0.004f, 0.012f}},
        {{0.0f, 0.5f}, {0.02f, 0.0f}},
        {{0.05f, 0.04f}, {0.06f, 0.05f}}, // nearly parallel vectors
        {{0.2f, 0.0f}, {0.0f, 0.0f}},     // a line
    };
    for (const auto& c : cases) {
        const dorlin::probe_row row = dorlin::probes_for(dorlin::ellipse_of(c.dxt, c.dyt), 16);
        ASSERT_GT(row.count, 1);
        // Offset p inside the ellipse {M w : |w| <= 1}, M = [dxt dyt]: the
        // w with M w = p is shorter than 1. For the line, p lies on it,
        // within its length.
        const double det = double(c.dxt[0]) * c.dyt[1] - double(c.dxt[1]) * c.dyt[0];
        for (int i = 0; i < row.count; ++i) {
            const double px = row.offset_x(i), py = row.offset_y(i);
            if (det == 0) {
                EXPECT_NEAR(py, 0.0, 1e-12);
                EXPECT_LT(std::fabs(px), 0.2);
                continue;
            }
            const double a = (c.dyt[1] * px - c.dyt[0] * py) / det;
            const double b = (-c.dxt[1] * px + c.dxt[0] * py) / det;
            EXPECT_LT(a * a + b * b, 1.0) << "probe " << i;
        }
    }
}

// Level 6 (64 pixels) in stripes of 6 columns, 3 black and 3 white; every
// other level red, so that another level would show.
dorlin::rgba8 stripes(int level, int x, int)
{
    if (level != 6) return red;
    return ((x % 6) + 6) % 6 < 3 ? black : white;
}

TEST(anisotropic_sample, the_probes_average_stripes_over_the_footprint)
{
    // Minor semi-axis 1/16 chooses level 6 (2 / (1/16) = 32 pixels across,
    // whose bit length is 6), where a pixel is 1/32 across: the minor
    // semi-axis is 2 pixels. The query sits at x = 0, pixel position 31.5,
    // half way between columns 31 and 32 (both black). Probes cover the
    // major semi-axis from half of it behind to half ahead, in pieces of at
    // most 4 pixels (a minor axis), one probe at each piece's centre.
    const std::int32_t white = 16320, red_intensity = 16320 / 3;
    const struct {
        const char* what;
        float dxt[2], dyt[2];
        int anisotropy;
        float fidelity;
        std::int32_t r, g, intensity;
    } cases[] = {
        // Major 75/256, 9.375 pixels: 3 pieces of 3.125, probes at 28.375
        // (columns 28 and 29, white), 31.5 (black) and 34.625 (34 and 35,
        // white): two of three white.
        {"across the stripes", {0.29296875f, 0}, {0, 0.0625f}, 16, 0.0f, 2 * white / 3, 2 * white / 3,
         2 * white / 3},
        // The same ellipse along the stripes: every probe in columns 31
        // and 32.
        {"along the stripes", {0, 0.29296875f}, {0.0625f, 0}, 16, 0.0f, 0, 0, 0},
        // Major 3/16, 6 pixels: 2 pieces of 3, probes on the centres of
        // columns 30 (black) and 33 (white).
        {"three times as long as wide", {0.1875f, 0}, {0, 0.0625f}, 16, 0.0f, white / 2, white / 2, white / 2},
        // Major 3/32, 1.5 times the minor: one probe, at the minor axis's
        // level 6 (the area would choose level 5: 2 / sqrt(3/512) = 26.1).
        {"one and a half times as long as wide", {0.09375f, 0}, {0, 0.0625f}, 16, 0.0f, 0, 0, 0},
        // Major 1/2, 16 pixels, with at most 2 probes: 4 pieces would be
        // needed, so the minor semi-axis widens to (1/2) / 4 = 1/8, level 5.
        {"two probes too few", {0.5f, 0}, {0, 0.0625f}, 2, 0.0f, white, 0, red_intensity},
        // Minor 3/64 and major 9/128 (one probe) at fidelity -0.5: the minor
        // axis gives 2 / (3/64) = 42 pixels, level 6, blended with level 5
        // by ((42 - 32) x 16384 / (64 - 32)) x 8192 >> 14 = 2560 of 16384
        // for level 6 (black there), the rest red.
        {"two levels blended", {0.0703125f, 0}, {0, 0.046875f}, 16, -0.5f, white * (16384 - 2560) / 16384, 0,
         red_intensity * (16384 - 2560) / 16384},
    };
    for (const auto& c : cases) {
        sampling s(stripes);
        const texel t = s.at(0.0f, 0.0f, c.dxt, c.dyt, c.anisotropy, dorlin::extend_edge, c.fidelity);
        EXPECT_EQ(t.r, c.r) << c.what;
        EXPECT_EQ(t.g, c.g) << c.what;
        EXPECT_EQ(t.b, c.g) << c.what;
        EXPECT_EQ(t.intensity, c.intensity) << c.what;
        EXPECT_EQ(t.a, white) << c.what;
        EXPECT_EQ(t.dx, 0) << c.what;
        EXPECT_EQ(t.dy, 0) << c.what;
    }
}

TEST(anisotropic_sample, a_footprint_turned_a_quarter_gives_the_answer_turned)
{
    // Level 6 as a ramp along the columns, and the same level turned a
    // quarter counter-clockwise about the square's centre: a texture point
    // (x, y) goes to (-y, x), so pixel (c, r) of the turned level shows
    // pixel (63 - r, c) of the first.
    auto ramp = [](int, int x, int) { return grey(40 + 3 * x); };
    auto turned = [](int, int, int y) { return grey(40 + 3 * (63 - y)); };
    const float dxt[2] = {0.29296875f, 0}, dyt[2] = {0, 0.0625f};
    const float turned_dxt[2] = {0, 0.29296875f}, turned_dyt[2] = {-0.0625f, 0};
    // A quarter pixel past a centre, so that the blend weights of the two
    // answers are exact complements.
    const float x = 0.0234375f, y = 0.0f;
    sampling a(ramp), b(turned);
    const texel t = a.at(x, y, dxt, dyt, 16);
    const texel u = b.at(-y, x, turned_dxt, turned_dyt, 16);
    // x lies at pixel position 32.75 of level 6, where the ramp's column c
    // (centre c + 0.5) is grey 40 + 3c. The major semi-axis of 9.375 pixels
    // makes 3 pieces of 3.125: probes at 29.625, 32.75 and 35.875, whose
    // mean is the ramp at 32.75, 40 + 3 x 32.25 = 136.75 grey, or
    // 136.75 x 64 = 8752 where white is 16320.
    EXPECT_EQ(t.intensity, 8752);
    EXPECT_EQ(t.r, 8752);
    EXPECT_EQ(u.intensity, t.intensity);
    EXPECT_EQ(u.r, t.r);
    EXPECT_EQ(u.a, t.a);
    // The slopes turn with the texture: (dx, dy) becomes (-dy, dx).
    EXPECT_EQ(u.dx, -t.dy);
    EXPECT_EQ(u.dy, t.dx);
    EXPECT_NE(t.dx, 0);
}

// Every level black on its left half and white on its right; the border
// beyond the square's edges red.
dorlin::rgba8 halves(int level, int x, int)
{
    const int side = 1 << level;
    if (x < 0 || x >= side) return red;
    return x < side / 2 ? black : white;
}

TEST(anisotropic_sample, no_probe_reads_past_an_edge_the_isotropic_filter_stops_at)
{
    // Minor semi-axis 1/8: level 5, pixels 1/16 across. Major 15/32, 7.5
    // pixels: 2 pieces of 3.75 pixels, probes 1.875 either side. Centred on
    // pixel position 30 (x = 0.90625), they fall on 28.125 (white) and
    // 31.875, past the right edge (x = 1.0234375).
    const float dxt[2] = {0.46875f, 0}, dyt[2] = {0, 0.125f};
    const float x = 0.90625f, y = 0.0f;
    // The isotropic filter at level 5: a round footprint of the minor axis.
    const float round_x[2] = {0.125f, 0}, round_y[2] = {0, 0.125f};

    // Extend holds the last probe at x = 1: position 31.5, half the last
    // white column and half the red border, as the isotropic filter reads
    // there. The red border has intensity 255 x 64 / 3 = 5440.
    sampling extended(halves);
    const texel edge = extended.isotropic(1.0f, y, round_x, round_y);
    EXPECT_EQ(edge.g, 8160);
    const texel t = extended.at(x, y, dxt, dyt, 16);
    EXPECT_EQ(t.r, 16320);
    EXPECT_EQ(t.g, (16320 + 8160) / 2); // 12240
    EXPECT_EQ(t.b, (16320 + 8160) / 2);
    EXPECT_EQ(t.a, 16320);
    EXPECT_EQ(t.intensity, (16320 + 10880) / 2); // 13600
    EXPECT_EQ(t.dx, (5440 - 16320) / 2);         // the edge probe's slope, one of two
    EXPECT_EQ(t.dy, 0);

    // Clip finds nothing beyond the edge: the last probe adds no colour
    // and keeps its weight.
    sampling clipped(halves);
    const texel u = clipped.at(x, y, dxt, dyt, 16, dorlin::extend_clip);
    EXPECT_EQ(u.r, 16320 / 2);
    EXPECT_EQ(u.g, 16320 / 2);
    EXPECT_EQ(u.a, 16320 / 2);
    EXPECT_EQ(u.intensity, 16320 / 2);
    EXPECT_EQ(u.dx, 0);

    // Every probe past the edge: the edge itself under Extend, nothing
    // under Clip.
    sampling far(halves);
    expect_same(far.at(7.0f, y, dxt, dyt, 16), far.isotropic(1.0f, y, round_x, round_y), "far past the edge");
    expect_same(far.at(7.0f, y, dxt, dyt, 16, dorlin::extend_clip), texel{}, "clipped far past the edge");
}

TEST(anisotropic_sample, an_image_takes_its_anisotropy_from_its_wrapper)
{
    dorlin::test::scratch_folder folder(::testing::TempDir());
    const std::string svg = folder.file("stripes.svg");
    std::ofstream(svg) << "<svg width='8' height='8'><rect width='8' height='8' fill='#fff'/>"
                          "<rect width='1' height='8'/><rect x='2' width='1' height='8'/>"
                          "<rect x='4' width='1' height='8'/><rect x='6' width='1' height='8'/></svg>";
    auto wrapper = [&](const std::string& name, const std::string& sampling_element) {
        const std::string path = folder.file(name);
        std::ofstream(path) << "<texture>" << sampling_element << "<tex:src path='" << svg << "'/></texture>";
        return path;
    };
    auto open = [](const std::string& path) {
        dorlin::image_options o;
        o.document_path = path;
        o.background = dorlin::rgba8(0, 0, 0, 255);
        return o;
    };
    dorlin::image plain(open(svg)), one(open(wrapper("one.xml", "<tex:sampling anisotropy='1'/>"))),
        sixteen(open(wrapper("sixteen.xml", "<tex:sampling anisotropy='16'/>")));
    EXPECT_EQ(plain.anisotropy(), 1);
    EXPECT_EQ(one.anisotropy(), 1);
    EXPECT_EQ(sixteen.anisotropy(), 16);

    // A long footprint across the stripes (two periods each side): anisotropy
    // 1 answers as the SVG file does, bit for bit; 16 probes along it
    // average the stripes to about half white.
    const float dxt[2] = {1.0f, 0}, dyt[2] = {0, 0.01f};
    float flat[8], same[8], probed[8];
    plain.write_any_sample(9, dorlin::extend_repeat, 0.3f, 0.2f, dxt, dyt, 1, 0.0f, flat);
    one.write_any_sample(9, dorlin::extend_repeat, 0.3f, 0.2f, dxt, dyt, 1, 0.0f, same);
    sixteen.write_any_sample(9, dorlin::extend_repeat, 0.3f, 0.2f, dxt, dyt, 1, 0.0f, probed);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(same[i], flat[i]) << i;
    EXPECT_NEAR(probed[1], 0.5f, 0.1f);
    // Without a footprint (as with Force Df.LoD) every texture answers as
    // the SVG file does.
    plain.write_any_sample(9, dorlin::extend_repeat, 0.3f, 0.2f, nullptr, nullptr, 1, 0.0f, flat);
    sixteen.write_any_sample(9, dorlin::extend_repeat, 0.3f, 0.2f, nullptr, nullptr, 1, 0.0f, probed);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(probed[i], flat[i]) << i;
}

TEST(anisotropic_sample, threads_sampling_one_image_answer_as_one_thread_does)
{
    dorlin::test::scratch_folder folder(::testing::TempDir());
    const std::string svg = folder.file("board.svg"), wrapper = folder.file("board.xml");
    std::ofstream(svg) << "<svg width='4' height='4'><rect width='4' height='4' fill='#fff'/>"
                          "<path d='M0 0h1v1h-1zM2 0h1v1h-1zM1 1h1v1h-1zM3 1h1v1h-1z"
                          "M0 2h1v1h-1zM2 2h1v1h-1zM1 3h1v1h-1zM3 3h1v1h-1z'/></svg>";
    std::ofstream(wrapper) << "<texture><tex:sampling anisotropy='16'/><tex:src path='" << svg << "'/></texture>";
    // A budget of one megabyte: tiles are evicted while others sample.
    auto open = [&] {
        dorlin::image_options o;
        o.document_path = wrapper;
        o.background = dorlin::rgba8(0, 0, 0, 255);
        o.memory_budget = 1;
        return std::make_unique<dorlin::image>(o);
    };
    // Long footprints at many angles and lengths, their vectors at right
    // angles, so none is thin and no answer depends on what was cached.
    struct query {
        float x, y, dxt[2], dyt[2];
    };
    std::vector<query> queries;
    for (int i = 0; i < 1500; ++i) {
        const float angle = 0.37f * float(i), length = 0.02f + 0.0003f * float(i % 700), width = length / float(2 + i % 40);
        const float c = std::cos(angle), n = std::sin(angle);
        queries.push_back({-1.5f + 0.002f * float(i), 0.9f - 0.0011f * float(i), {length * c, length * n},
                           {-width * n, width * c}});
    }
    auto answers_of = [&](dorlin::image& img) {
        std::vector<float> out(queries.size() * 8);
        for (std::size_t i = 0; i < queries.size(); ++i) {
            // As the hook samples: nothing it reads is freed under it.
            dorlin::read_section section;
            const query& q = queries[i];
            img.write_any_sample(9, dorlin::extend_repeat, q.x, q.y, q.dxt, q.dyt, 1, 0.0f, &out[i * 8]);
        }
        return out;
    };
    const auto alone = open();
    const std::vector<float> expected = answers_of(*alone);

    const auto shared = open();
    constexpr int thread_count = 4;
    std::vector<std::vector<float>> got(thread_count);
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) threads.emplace_back([&, t] { got[t] = answers_of(*shared); });
    for (auto& t : threads) t.join();
    for (int t = 0; t < thread_count; ++t) EXPECT_EQ(got[t], expected) << "thread " << t;
    EXPECT_GT(shared->cache().evicted(), 0u); // the budget was at work
}

} // namespace
