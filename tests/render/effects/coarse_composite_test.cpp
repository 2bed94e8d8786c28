// A coarse effect result laid onto the canvas: each destination pixel
// reads the source bilinearly between the centres of the source pixels
// about it (coarse pixel (j, i) covering destination pixels from
// x + j c, y + i c), each channel rounded half away from 0, and lays that
// premultiplied colour over the destination at the cover: a colour channel
// d becomes (s u + d (255 - a)) >> 8 and the alpha 255 - (((255 - d)(255 - a)) >> 8)
// with u = cover + 1 and a = (alpha u) >> 8; an alpha of 0 leaves the pixel
// and a = 255 stores the colour. Checked against that, worked here pixel by
// pixel, on sources with flat areas, ramps, steps and colours beyond their
// alpha. With a blend mode, the read is blended onto the pixel as a pixel
// of the fine composite is.
#include "render/effects/composite.hpp"
#include "base/rendering_buffer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

struct pixels {
    pixels(int w, int h) : w(w), h(h), bytes(std::size_t(w) * h * 4) { buffer.attach(bytes.data(), w, h, w * 4); }
    std::uint8_t* at(int x, int y) { return &bytes[(std::size_t(y) * w + x) * 4]; }
    int w, h;
    std::vector<std::uint8_t> bytes;
    dorlin::rendering_buffer buffer;
};

// The source read bilinearly at destination pixel (col, row).
void read_between_centres(pixels& source, int x, int y, int c, int col, int row, unsigned q[4])
{
    const double u = (col - x + 0.5) / c - 0.5, v = (row - y + 0.5) / c - 0.5;
    const int j = int(std::floor(u)), i = int(std::floor(v));
    const double fx = u - j, fy = v - i;
    auto p = [&](int jj, int ii) { return source.at(std::clamp(jj, 0, source.w - 1), std::clamp(ii, 0, source.h - 1)); };
    for (int n = 0; n < 4; ++n) {
        const double top = p(j, i)[n] + (p(j + 1, i)[n] - p(j, i)[n]) * fx;
        const double bottom = p(j, i + 1)[n] + (p(j + 1, i + 1)[n] - p(j, i + 1)[n]) * fx;
        q[n] = unsigned(std::lround(top + (bottom - top) * fy));
    }
}

// What the definition makes of destination pixel (col, row).
void expected_pixel(pixels& source, int x, int y, int c, unsigned cover, int col, int row, std::uint8_t* d)
{
    unsigned q[4];
    read_between_centres(source, x, y, c, col, row, q);
    const unsigned alpha = q[3]; // B, G, R, A
    if (alpha == 0) return;
    const unsigned uu = cover + 1, a = (alpha * uu) >> 8;
    if (a == 255) {
        for (int n = 0; n < 4; ++n) d[n] = std::uint8_t(q[n]);
        d[3] = 255;
        return;
    }
    const unsigned k = 255 - a;
    for (int n = 0; n < 3; ++n) d[n] = std::uint8_t((q[n] * uu + d[n] * k) >> 8);
    d[3] = std::uint8_t(255 - (((255 - d[3]) * k) >> 8));
}

TEST(coarse_composite, every_pixel_is_the_bilinear_read_laid_over_at_the_cover)
{
    std::mt19937 random(7);
    for (int c : {2, 4, 8, 64}) {
        for (unsigned cover : {255u, 200u, 3u}) {
            // A source with flat blocks, rows and columns alike, and noise.
            pixels source(11, 9);
            for (int i = 0; i < source.h; ++i)
                for (int j = 0; j < source.w; ++j) {
                    std::uint8_t* s = source.at(j, i);
                    const int kind = (j / 3 + i / 3) % 4;
                    const std::uint8_t a = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? std::uint8_t(40 + 20 * i) : std::uint8_t(random());
                    for (int n = 0; n < 3; ++n) s[n] = kind == 3 ? std::uint8_t(random()) : std::uint8_t(std::min<int>(a, 30 * n + j));
                    s[3] = a;
                }
            pixels found(source.w * c + 7, source.h * c + 5), expected(found.w, found.h);
            for (std::size_t b = 0; b < found.bytes.size(); ++b) found.bytes[b] = expected.bytes[b] = std::uint8_t(random());
            const int x = 3, y = -2;
            const dorlin::pixel_rect area{1, 0, found.w - 2, found.h - 1};
            dorlin::composite_scaled(found.buffer, source.buffer, x, y, c, area, cover);
            const int x2 = std::min(area.x2, x + source.w * c - 1), y2 = std::min(area.y2, y + source.h * c - 1);
            for (int row = std::max({area.y1, 0, y}); row <= y2; ++row)
                for (int col = std::max({area.x1, 0, x}); col <= x2; ++col)
                    expected_pixel(source, x, y, c, cover, col, row, expected.at(col, row));
            int differing = 0;
            for (std::size_t b = 0; b < found.bytes.size(); ++b) differing += found.bytes[b] != expected.bytes[b];
            EXPECT_EQ(differing, 0) << "coarseness " << c << ", cover " << cover;
        }
    }
}

// Laid with a blend mode, each pixel comes out as the read at that pixel
// blended onto it alone by the fine composite, over a backdrop of flat
// runs and noise: runs of one pair, pairs met once, transparent and
// opaque on either side.
TEST(coarse_composite, a_blend_mode_blends_each_read_as_the_fine_composite_blends_a_pixel)
{
    std::mt19937 random(11);
    // Premultiplied B, G, R, A: one opaque colour for flat runs, else
    // transparent or a random pixel.
    auto fill = [&](std::uint8_t* p, int kind) {
        const std::uint8_t a = kind == 0 ? 255 : kind == 1 ? 0 : std::uint8_t(random());
        for (int n = 0; n < 3; ++n) p[n] = kind == 0 ? std::uint8_t(70 * n + 20) : a == 0 ? 0 : std::uint8_t(random() % (a + 1u));
        p[3] = a;
    };
    for (dorlin::blend_mode mode : {dorlin::blend_mode::multiply, dorlin::blend_mode::hue, dorlin::blend_mode::saturation,
                                    dorlin::blend_mode::color, dorlin::blend_mode::luminosity})
        for (int c : {2, 4, 64, 128})
            for (unsigned cover : {255u, 130u}) {
                pixels source(9, 7);
                for (int i = 0; i < source.h; ++i)
                    for (int j = 0; j < source.w; ++j) fill(source.at(j, i), (j / 2 + i / 2) % 4);
                pixels found(std::min(source.w * c + 5, 300), std::min(source.h * c + 3, 90));
                pixels expected(found.w, found.h);
                for (int row = 0; row < found.h; ++row)
                    for (int col = 0; col < found.w; ++col) fill(found.at(col, row), (col / 5 + row / 3) % 3);
                expected.bytes = found.bytes;
                const int x = 2, y = -1;
                const dorlin::pixel_rect area{1, 0, found.w - 1, found.h - 2};
                dorlin::composite_scaled(found.buffer, source.buffer, x, y, c, area, cover, mode);
                const int x2 = std::min(area.x2, x + source.w * c - 1), y2 = std::min(area.y2, y + source.h * c - 1);
                for (int row = std::max(area.y1, y); row <= y2; ++row)
                    for (int col = std::max(area.x1, x); col <= x2; ++col) {
                        pixels read(1, 1);
                        unsigned q[4];
                        read_between_centres(source, x, y, c, col, row, q);
                        std::copy(q, q + 4, read.at(0, 0));
                        dorlin::rendering_buffer under;
                        under.attach(expected.at(col, row), 1, 1, 4);
                        dorlin::composite(under, read.buffer, 0, 0, dorlin::pixel_rect{0, 0, 0, 0}, cover, mode);
                    }
                int differing = 0;
                for (std::size_t b = 0; b < found.bytes.size(); ++b) differing += found.bytes[b] != expected.bytes[b];
                EXPECT_EQ(differing, 0) << "mode " << int(mode) << ", coarseness " << c << ", cover " << cover;
            }
}

} // namespace
