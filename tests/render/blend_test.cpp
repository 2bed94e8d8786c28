// The drawing and compositing blends, through the library's pixel-format and
// renderer entry points, against references written straight from the rules.
#include "base/image_buffer.hpp"
#include "base/pixel_format.hpp"
// The rasteriser with its failure-safe growth.
#include "render/raster_types.hpp"
#include "render/effects/blend_modes.hpp"
#include "render/effects/composite.hpp"
#include "render/effects/pixel_values.hpp"
#include "support/base/pixels.hpp"

#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

using dorlin::owned_image;
using dorlin::pixfmt_bgra32;
using dorlin::pixfmt_bgra32_pre;
using agg::rgba8;

using dorlin::testing::px;

px read(const owned_image& im, int x, int y) { return dorlin::testing::pixel_at(im.rbuf(), x, y); }

void write(owned_image& im, int x, int y, px v) { dorlin::testing::set_pixel(im.rbuf(), x, y, v); }

// The drawing rule, literally: signed differences and all.
px plain_reference(px s, px d, int cover)
{
    if (s.a == 0) return d;
    // Adding 1 to the cover makes full cover a factor of 256, which leaves the source alpha as it
    // is: 77 x 256 >> 8 = 77. Cover 0 gives 255 >> 8 = 0 even for an opaque source.
    const int alpha = (s.a * (cover + 1)) >> 8;
    // Opaque paint needs its own case: the formula below would turn 255 over 0 into 255 x 255 >> 8
    // = 254.
    if (alpha == 255) return {s.r, s.g, s.b, 255};
    // A darker source makes the difference negative, and adding dc << 8 before the shift brings
    // the sum back above zero. Source 0 over 200 at alpha 127 is -25400 + 51200 = 25800, and >> 8
    // gives 100.
    auto ch = [&](int sc, int dc) { return ((sc - dc) * alpha + (dc << 8)) >> 8; };
    // Adding 255 rounds the product up so that an opaque destination stays opaque: for d.a 255 and
    // alpha 77 it is 19890 >> 8 = 77, and 255 + 77 - 77 = 255.
    return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), d.a + alpha - ((d.a * alpha + 255) >> 8)};
}

// The compositing rule, with its two branches as they are stated.
px composite_reference(px s, px d, int c)
{
    if (s.a == 0) return d;
    if (c == 255) {
        if (s.a == 255) return {s.r, s.g, s.b, 255};
        const int k = 255 - s.a;
        // The source is premultiplied, so its channel is added whole. With sc no larger than s.a
        // the sum cannot pass 255, because the destination's share is at most 255 - s.a, and the
        // mask then changes nothing.
        auto ch = [&](int sc, int dc) { return (sc + ((dc * k) >> 8)) & 255; };
        // Alpha is worked out through the transparency that remains. An opaque destination has
        // none and stays 255, while alpha 128 over an empty pixel leaves 255 x 127 >> 8 = 126 and
        // so gives 129, not 128.
        return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), 255 - (((255 - d.a) * k) >> 8)};
    }
    // The two branches agree where they meet: at cover 255 u would be 256, and (sc x 256 + dc x k)
    // >> 8 is the same as sc + (dc x k >> 8).
    const int u = c + 1;
    const int alpha = (s.a * u) >> 8;
    if (alpha == 255) return {s.r, s.g, s.b, 255};
    const int k = 255 - alpha;
    auto ch = [&](int sc, int dc) { return ((sc * u + dc * k) >> 8) & 255; };
    return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), 255 - (((255 - d.a) * k) >> 8)};
}

// Values that reach every branch: the ends, the neighbours of the ends and
// of the middle, and a few in between.
const std::vector<int> grid = {0, 1, 2, 37, 100, 127, 128, 129, 200, 253, 254, 255};

TEST(plain_blend, worked_numbers)
{
    struct example {
        px dest;
        rgba8 source;
        int cover;
        px expected;
    };
    // These results are written out as numbers, so they hold the blend to account independently of
    // plain_reference. In the third, cover 127 gives alpha 255 x 128 >> 8 = 127 and red 255 x 127
    // >> 8 = 126. The last has source alpha 0 and must leave the pixel alone.
    const example examples[] = {
        {{0, 0, 0, 0}, rgba8(255, 0, 0, 255), 255, {255, 0, 0, 255}},
        {{10, 200, 30, 40}, rgba8(255, 0, 0, 255), 255, {255, 0, 0, 255}},
        {{0, 0, 0, 0}, rgba8(255, 0, 0, 255), 127, {126, 0, 0, 127}},
        {{9, 8, 7, 6}, rgba8(255, 255, 255, 0), 255, {9, 8, 7, 6}},
    };
    for (const example& e : examples) {
        owned_image im(1, 1);
        write(im, 0, 0, e.dest);
        pixfmt_bgra32 pf(im.rbuf());
        pf.blend_pixel(0, 0, e.source, agg::int8u(e.cover));
        EXPECT_EQ(read(im, 0, 0), e.expected) << "cover " << e.cover;
    }
}

// Every entry point the renderers use must blend by the same rule.
TEST(plain_blend, matches_the_rule_over_a_grid_for_every_entry_point)
{
    enum entry { pixel, hline, solid_hspan, vline, color_hspan };
    for (int how : {pixel, hline, solid_hspan, vline, color_hspan}) {
        for (int sa : grid)
            for (int sc : {0, 90, 255})
                for (int dc : {0, 128, 255})
                    for (int da : grid)
                        for (int cover : grid) {
                            // Two by two has room for a run of two pixels in either direction, so
                            // the second step of each run is checked as well as the first.
                            owned_image im(2, 2);
                            // The channels are derived differently from dc, and likewise from sc
                            // in the source, so that a blend mixing up red, green and blue gives a
                            // wrong pixel.
                            const px d{dc, 255 - dc, dc / 2, da};
                            for (int y = 0; y < 2; ++y)
                                for (int x = 0; x < 2; ++x) write(im, x, y, d);
                            const rgba8 s(agg::int8u(sc), agg::int8u(255 - sc), agg::int8u(sc / 3), agg::int8u(sa));
                            const agg::int8u cv = agg::int8u(cover);
                            const agg::int8u covers[2] = {cv, cv};
                            const rgba8 colours[2] = {s, s};
                            pixfmt_bgra32 pf(im.rbuf());
                            switch (how) {
                            case pixel: pf.blend_pixel(0, 0, s, cv); pf.blend_pixel(1, 0, s, cv); break;
                            case hline: pf.blend_hline(0, 0, 2, s, cv); break;
                            case solid_hspan: pf.blend_solid_hspan(0, 0, 2, s, covers); break;
                            case vline: pf.blend_vline(0, 0, 2, s, cv); break;
                            // This call takes both a cover array and a single cover. AGG uses the
                            // array when there is one, and here both hold the same value.
                            case color_hspan: pf.blend_color_hspan(0, 0, 2, colours, covers, cv); break;
                            }
                            const px want = plain_reference({s.r, s.g, s.b, s.a}, d, cover);
                            const px got0 = read(im, 0, 0);
                            // The second pixel of a vertical run lies below the first; for the
                            // other entries it lies to the right.
                            const px got1 = how == vline ? read(im, 0, 1) : read(im, 1, 0);
                            // Stops at the first mismatch, since the loops go through 77760
                            // combinations and a broken rule could fail in thousands of them.
                            ASSERT_EQ(got0, want) << "entry " << how << " cover " << cover << " sa " << sa;
                            ASSERT_EQ(got1, want) << "entry " << how << " cover " << cover << " sa " << sa;
                        }
    }
}

TEST(plain_blend, scanline_renderers_draw_through_the_rule)
{
    // A translucent rectangle on whole pixel edges: every pixel inside is
    // fully covered, so each must read the rule at cover 255.
    owned_image im(6, 4);
    pixfmt_bgra32 pf(im.rbuf());
    agg::renderer_base<pixfmt_bgra32> rb(pf);
    rb.clear(rgba8(20, 40, 60, 255));
    agg::rasterizer_scanline_aa<> ras;
    agg::scanline_u8 sl;
    ras.move_to_d(1, 1);
    ras.line_to_d(5, 1);
    ras.line_to_d(5, 3);
    ras.line_to_d(1, 3);
    const rgba8 paint(250, 10, 100, 77);
    // The outline was left open after its fourth corner; the rasteriser closes it back to the
    // start by itself.
    agg::render_scanlines_aa_solid(ras, sl, rb, paint);

    const px background{20, 40, 60, 255};
    const px inside = plain_reference({250, 10, 100, 77}, background, 255);
    // The rectangle fills columns 1 to 4 of rows 1 and 2. The two inside samples are opposite
    // corners of it, and (5, 2) is the first pixel past its right edge, so a shape one pixel too
    // wide would be noticed.
    EXPECT_EQ(read(im, 0, 0), background);
    EXPECT_EQ(read(im, 1, 1), inside);
    EXPECT_EQ(read(im, 4, 2), inside);
    EXPECT_EQ(read(im, 5, 2), background);
}

TEST(plain_blend, span_renderer_draws_through_the_rule)
{
    // The two members render_scanlines_aa calls on a span generator: prepare before drawing, and
    // generate to fill len colours for a run. The position is ignored because the colour is the
    // same everywhere.
    struct constant_span {
        rgba8 colour;
        void prepare() {}
        void generate(rgba8* span, int, int, unsigned len)
        {
            while (len--) *span++ = colour;
        }
    };
    owned_image im(4, 2);
    pixfmt_bgra32 pf(im.rbuf());
    agg::renderer_base<pixfmt_bgra32> rb(pf);
    rb.clear(rgba8(0, 0, 0, 0));
    agg::rasterizer_scanline_aa<> ras;
    agg::scanline_u8 sl;
    agg::span_allocator<rgba8> alloc;
    constant_span gen{rgba8(200, 100, 0, 130)};
    ras.move_to_d(0, 0);
    ras.line_to_d(4, 0);
    ras.line_to_d(4, 2);
    ras.line_to_d(0, 2);
    agg::render_scanlines_aa(ras, sl, rb, alloc, gen);
    // Over an empty pixel the rule gives red 200 x 130 >> 8 = 101, green 100 x 130 >> 8 = 50, blue
    // 0 and alpha 130.
    EXPECT_EQ(read(im, 2, 1), plain_reference({200, 100, 0, 130}, {0, 0, 0, 0}, 255));
}

// Composites a whole source image onto the destination at a constant cover.
void composite(owned_image& dst, const owned_image& src, int cover, int dx = 0)
{
    pixfmt_bgra32_pre to(dst.rbuf());
    // The pixel format is built on a mutable buffer, hence the cast. Blending reads from this side
    // and writes through rb, so src keeps its pixels as long as it is not also dst.
    pixfmt_bgra32_pre from(const_cast<owned_image&>(src).rbuf());
    agg::renderer_base<pixfmt_bgra32_pre> rb(to);
    // A null rectangle means the whole source. dx moves it sideways, and the renderer clips
    // whatever falls outside the destination.
    rb.blend_from(from, nullptr, dx, 0, agg::cover_type(cover));
}

TEST(composite_blend, worked_numbers)
{
    struct example {
        px dest, source;
        int cover;
        px expected;
    };
    // In the first example cover 128 makes u 129, so alpha is 255 x 129 >> 8 = 128 and k is 127.
    // White over black is then 255 x 129 >> 8 = 128 in each channel, and the opaque destination
    // keeps alpha 255.
    const example examples[] = {
        {{0, 0, 0, 255}, {255, 255, 255, 255}, 128, {128, 128, 128, 255}},
        {{1, 2, 3, 4}, {250, 251, 252, 0}, 255, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, {250, 251, 252, 0}, 100, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, {10, 20, 30, 255}, 255, {10, 20, 30, 255}},
    };
    for (const example& e : examples) {
        owned_image dst(1, 1), src(1, 1);
        write(dst, 0, 0, e.dest);
        write(src, 0, 0, e.source);
        composite(dst, src, e.cover);
        EXPECT_EQ(read(dst, 0, 0), e.expected) << "cover " << e.cover;
    }
}

TEST(composite_blend, matches_the_rule_over_a_grid)
{
    for (int sa : grid)
        for (int sc : grid) {
            if (sc > sa) continue; // premultiplied sources only
            for (int dc : {0, 60, 255})
                for (int da : grid)
                    for (int cover : grid) {
                        owned_image dst(1, 1), src(1, 1);
                        // Half of sc, and sa less a third of sc, both lie between 0 and sa
                        // whenever sc does, so the whole pixel remains validly premultiplied.
                        const px s{sc, sc / 2, sa - sc / 3, sa};
                        const px d{dc, dc / 3, 255 - dc, da};
                        write(dst, 0, 0, d);
                        write(src, 0, 0, s);
                        composite(dst, src, cover);
                        ASSERT_EQ(read(dst, 0, 0), composite_reference(s, d, cover))
                            << "source " << s << " dest " << d << " cover " << cover;
                    }
        }
}

// A layer composited onto its own buffer, moved sideways: each pixel must
// meet the source as it was before the run started.
TEST(composite_blend, overlapping_runs_read_the_source_before_overwriting_it)
{
    const int w = 6;
    // The row mixes translucent, fully transparent and opaque pixels, and neighbours differ, so
    // reading a pixel that was already blended gives a visibly different result.
    const std::array<px, w> row = {px{10, 0, 0, 20}, px{50, 40, 0, 100}, px{0, 0, 0, 0},
                                   px{200, 100, 50, 255}, px{60, 60, 60, 128}, px{3, 2, 1, 9}};
    // Both directions are needed. Moving right, a left-to-right pass would overwrite pixel x + 1
    // before reading it as a source; moving left, a right-to-left pass would do the same to x - 1.
    for (int shift : {+1, -1}) {
        owned_image im(w, 1);
        for (int x = 0; x < w; ++x) write(im, x, 0, row[x]);
        pixfmt_bgra32_pre pf(im.rbuf());
        agg::renderer_base<pixfmt_bgra32_pre> rb(pf);
        rb.blend_from(pf, nullptr, shift, 0, 200);
        for (int x = 0; x < w; ++x) {
            const int from = x - shift;
            // The expectation uses the untouched row array, not the image, for source and
            // destination alike. The pixel that no source reaches keeps its value: x = 0 for shift
            // +1 and x = 5 for shift -1.
            const px want = from < 0 || from >= w ? row[x] : composite_reference(row[from], row[x], 200);
            EXPECT_EQ(read(im, x, 0), want) << "shift " << shift << " x " << x;
        }
    }
}

// A buffer laid onto another at full cover, a row at a time, gives each
// pixel the compositing rule, whatever its neighbours: transparent,
// opaque and translucent sources side by side, and colour bytes above the
// alpha, which the rule keeps to eight bits.
TEST(composite_blend, rows_at_full_cover_follow_the_rule_pixel_by_pixel)
{
    std::vector<px> sources, dests;
    for (int sa : grid)
        for (int sc : {0, 60, 255}) sources.push_back({sc, sa - sa / 3, sa / 2, sa});
    sources.push_back({250, 251, 252, 0});
    sources.push_back({200, 90, 255, 100});
    for (int da : grid) dests.push_back({da / 2, 255 - da, 90, da});
    const int w = int(sources.size());
    for (int turn = 0; turn < int(dests.size()); ++turn) {
        owned_image dst(w, 2), src(w, 2);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < 2; ++y) {
                write(src, x, y, sources[std::size_t((x + 3 * y) % w)]);
                write(dst, x, y, dests[std::size_t((x + turn + y) % dests.size())]);
            }
        owned_image before(w, 2);
        dorlin::copy_pixels(before.rbuf(), dst.rbuf());
        dorlin::composite(dst.rbuf(), src.rbuf(), 0, 0, dorlin::pixel_rect{0, 0, w - 1, 1}, 255);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(read(dst, x, y), composite_reference(read(src, x, y), read(before, x, y), 255))
                    << "x " << x << " y " << y << " turn " << turn;
    }
}

// A group laid with a blend mode: each pixel of a row comes out as that
// pixel blended alone, however the row mixes transparent sources,
// transparent backdrops, runs of one pair and pairs met once.
TEST(composite_blend, blended_rows_give_each_pixel_its_own_blend)
{
    const px sources[] = {{0, 0, 0, 0}, {200, 40, 10, 255}, {200, 40, 10, 255}, {30, 60, 90, 128},
                          {5, 5, 5, 0}, {200, 40, 10, 255}, {120, 0, 250, 255}, {30, 60, 90, 128}};
    const px dests[] = {{10, 200, 30, 255}, {10, 200, 30, 255}, {0, 0, 0, 0}, {10, 200, 30, 255},
                        {90, 80, 70, 200}, {10, 200, 30, 255}, {60, 60, 60, 255}, {40, 30, 20, 100}};
    // Runs of each kind, as (kind, length); kinds 1 and 5 are one pair.
    const int runs[][2] = {{0, 5}, {1, 6}, {2, 4}, {3, 1}, {1, 4}, {4, 2}, {5, 5}, {6, 1}, {7, 3}, {2, 5}, {0, 4}};
    std::vector<int> row;
    for (const auto& r : runs) row.insert(row.end(), std::size_t(r[1]), r[0]);
    const int w = int(row.size());
    for (int m = 1; m <= int(dorlin::blend_mode::luminosity); ++m)
        for (unsigned cover : {255u, 180u}) {
            const auto mode = dorlin::blend_mode(m);
            owned_image dst(w, 1), src(w, 1), alone(w, 1);
            for (int x = 0; x < w; ++x) {
                const int kind = row[std::size_t(x)];
                write(src, x, 0, sources[kind]);
                write(dst, x, 0, dests[kind]);
                write(alone, x, 0, dests[kind]);
            }
            dorlin::composite(dst.rbuf(), src.rbuf(), 0, 0, dorlin::pixel_rect{0, 0, w - 1, 0}, cover, mode);
            for (int x = 0; x < w; ++x) {
                dorlin::composite(alone.rbuf(), src.rbuf(), 0, 0, dorlin::pixel_rect{x, 0, x, 0}, cover, mode);
                EXPECT_EQ(read(dst, x, 0), read(alone, x, 0)) << "mode " << m << " cover " << cover << " x " << x;
            }
        }
}

// A drawing laid over a ground of one colour gives each pixel the rule
// with that colour below, and the ground alone where the drawing ends.
TEST(composite_blend, a_drawing_over_a_ground_follows_the_rule_over_the_ground_colour)
{
    std::vector<px> sources;
    for (int sa : grid)
        for (int sc : {0, 60, 255}) sources.push_back({sc, sa - sa / 3, sa / 2, sa});
    const int w = int(sources.size());
    for (const px ground : {px{255, 255, 255, 255}, px{10, 20, 30, 128}, px{0, 0, 0, 0}}) {
        owned_image dst(w + 3, 3), src(w, 2);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w + 3; ++x) write(dst, x, y, {7, 8, 9, 10});
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w; ++x) write(src, x, y, sources[std::size_t((x + 5 * y) % w)]);
        dorlin::composite_over_ground(dst.rbuf(), src.rbuf(), agg::rgba8(ground.r, ground.g, ground.b, ground.a));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w + 3; ++x) {
                const px want = x < w && y < 2 ? composite_reference(read(src, x, y), ground, 255) : ground;
                ASSERT_EQ(read(dst, x, y), want) << "x " << x << " y " << y << " ground " << ground;
            }
    }
}

// A group laid with a non-separable mode works its pixels out four at a
// time; each must come out with the bits blend_pixel gives that pair
// alone (the source scaled by the cover first, the result stored
// premultiplied), over a grid of opaque, translucent and empty pixels.
TEST(composite_blend, non_separable_rows_give_the_bits_of_each_pair_alone)
{
    const int levels[] = {0, 1, 64, 128, 200, 254, 255};
    std::vector<px> pixels;
    for (int a : levels)
        for (int r : levels)
            for (int g : {0, 77, 255})
                if (r <= a && g <= a) pixels.push_back({r, g, a / 2, a});
    const int w = int(pixels.size());
    for (int m = int(dorlin::blend_mode::hue); m <= int(dorlin::blend_mode::luminosity); ++m)
        for (unsigned cover : {255u, 130u})
            for (int shift = 1; shift < 40; shift += 6) {
                const auto mode = dorlin::blend_mode(m);
                owned_image dst(w, 1), src(w, 1);
                for (int x = 0; x < w; ++x) {
                    write(dst, x, 0, pixels[std::size_t(x)]);
                    write(src, x, 0, pixels[std::size_t((x * 7 + shift) % w)]);
                }
                owned_image before(w, 1);
                dorlin::copy_pixels(before.rbuf(), dst.rbuf());
                dorlin::composite(dst.rbuf(), src.rbuf(), 0, 0, dorlin::pixel_rect{0, 0, w - 1, 0}, cover, mode);
                for (int x = 0; x < w; ++x) {
                    const agg::int8u* s = src.rbuf().row_ptr(0) + 4 * x;
                    const agg::int8u* d = before.rbuf().row_ptr(0) + 4 * x;
                    px want = read(before, x, 0);
                    if (s[3] != 0) {
                        dorlin::channel_values c = dorlin::read_premultiplied(s);
                        const float k = float(cover) / 255.0f;
                        if (cover < 255) c = {c.r * k, c.g * k, c.b * k, c.a * k};
                        agg::int8u out[4];
                        dorlin::write_premultiplied(out, dorlin::blend_pixel(mode, dorlin::read_premultiplied(d), c));
                        // Over nothing at full cover the source stands as it is.
                        if (cover == 255 && d[3] == 0) std::memcpy(out, s, 4);
                        want = {out[2], out[1], out[0], out[3]};
                    }
                    ASSERT_EQ(read(dst, x, 0), want) << "mode " << m << " cover " << cover << " x " << x;
                }
            }
}

} // namespace
