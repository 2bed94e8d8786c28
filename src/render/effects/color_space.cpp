/*
 * Maps 8-bit pixels between sRGB and linear light through tables built on first use. Two 256-entry
 * curves feed two larger tables indexed by alpha and premultiplied channel. convert_color_space
 * walks a buffer through one of the larger tables, while straight_color needs only the byte curve.
 */
#include "render/effects/color_space.hpp"

#include "base/pixel_format.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace dorlin {

namespace {

using table = std::array<agg::int8u, 256>;

// The sRGB transfer curve: linear below 0.04045 (0.0031308 in linear
// terms), a 2.4 power above.
double srgb_to_linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double linear_to_srgb(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055; }

table make_table(double (*curve)(double))
{
    table t{};
    // Rounds to the nearest level: sRGB 128 becomes 0.2159 x 255 = 55.04 in linear terms, stored
    // as 55.
    for (unsigned i = 0; i < 256; ++i) t[i] = agg::int8u(std::lround(curve(i / 255.0) * 255.0));
    return t;
}

// Built once, read only afterwards: safe for any number of renders.
const table& to_linear()
{
    static const table t = make_table(srgb_to_linear);
    return t;
}
const table& to_srgb()
{
    static const table t = make_table(linear_to_srgb);
    return t;
}

} // namespace

unsigned srgb_to_linear_byte(unsigned v) { return to_linear()[v & 255u]; }
unsigned linear_to_srgb_byte(unsigned v) { return to_srgb()[v & 255u]; }

namespace {

// The curve for every premultiplied channel under every alpha: the straight
// colour, mapped, premultiplied again; 256 x 256 entries, so a pixel takes
// no division.
using premultiplied_table = std::vector<agg::int8u>;

premultiplied_table make_premultiplied(const table& t)
{
    premultiplied_table p(256 * 256);
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned v = 0; v < 256; ++v) {
            // For a = 128 and v = 64 the straight value is 16384 / 128 = 128, linear 55, and
            // premultiplied again 7167 / 255 = 28. A channel above its alpha would come out over
            // 255, so the min keeps the index inside the curve.
            agg::int8u& out = p[a * 256 + v];
            if (a == 0) out = agg::int8u(v);
            else if (a == 255) out = t[v];
            else out = agg::int8u((t[std::min(255u, (v * 255u + a / 2) / a)] * a + 127u) / 255u);
        }
    return p;
}

const premultiplied_table& premultiplied_to(color_space space)
{
    // The first call builds both tables, whichever space it asks for.
    static const premultiplied_table linear = make_premultiplied(to_linear());
    static const premultiplied_table srgb = make_premultiplied(to_srgb());
    return space == color_space::linear_rgb ? linear : srgb;
}

} // namespace

void convert_color_space(rendering_buffer& pixels, color_space from, color_space to)
{
    if (from == to) return;
    // The target space alone picks the table; the pixels are taken to be in the other one.
    const agg::int8u* t = premultiplied_to(to).data();
    constexpr int alpha = agg::order_bgra::A;
    // Flat areas repeat a pixel: the one before is mapped once.
    std::uint32_t last_in = 0, last_out = 0;
    for (unsigned y = 0; y < pixels.height(); ++y) {
        agg::int8u* p = pixels.row_ptr(int(y));
        for (unsigned x = 0; x < pixels.width(); ++x, p += bytes_per_pixel) {
            const unsigned a = p[alpha];
            // Skipping transparent pixels also means `in` can't be 0, so the starting last_in of 0
            // never matches a pixel not yet mapped.
            if (a == 0) continue;
            std::uint32_t in;
            std::memcpy(&in, p, 4);
            if (in != last_in) {
                const agg::int8u* row = t + a * 256;
                for (int k = 0; k < bytes_per_pixel; ++k)
                    if (k != alpha) p[k] = row[p[k]];
                last_in = in;
                std::memcpy(&last_out, p, 4);
            } else {
                std::memcpy(p, &last_out, 4);
            }
        }
    }
}

void straight_color(const flood_color& c, color_space space, float out[4])
{
    const auto channel = [space](unsigned v) {
        // The linear value goes through the byte table, so a flood colour lands on the same levels
        // as converted opaque pixels. Alpha isn't mapped.
        return float(space == color_space::linear_rgb ? srgb_to_linear_byte(v) : v) / 255.0f;
    };
    out[0] = channel(c.color.r);
    out[1] = channel(c.color.g);
    out[2] = channel(c.color.b);
    out[3] = float(c.alpha()) / 255.0f;
}

} // namespace dorlin
