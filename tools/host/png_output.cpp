#include "png_output.hpp"

#include <algorithm>
#include <cmath>
#include <png.h>
#include <stdexcept>

namespace dorlin::host {
namespace {

constexpr float texel_scale = 16384.0f;
// The plug-in's texel scale is 16384 for 1.0, and an 8-bit v enters as v << 6.
constexpr float eight_bit_scale = 256.0f;

std::uint8_t to_byte(float v)
{
    float scaled = std::floor(v * eight_bit_scale + 0.5f);
    if (!(scaled > 0.0f)) return 0;
    return scaled >= 255.0f ? 255 : std::uint8_t(scaled);
}

} // namespace

void result_to_tile_bytes(const float* result, std::uint8_t out[4])
{
    const float alpha = result[4];
    const float a_fixed = alpha * texel_scale;
    const bool premultiplied = a_fixed > 0.0f && a_fixed < texel_scale - 1.0f;
    // The hook's premultiplication truncates to a step of 1/16384; dividing
    // the middle of that step out comes closest to the byte it came from.
    for (int c = 0; c < 3; ++c)
        out[c] = to_byte(premultiplied ? (result[1 + c] + 0.5f / texel_scale) / alpha : result[1 + c]);
    out[3] = to_byte(alpha);
}

void result_to_rgba8(const float* result, std::uint8_t out[4])
{
    result_to_tile_bytes(result, out);
    const unsigned a = out[3];
    // Without alpha there is nothing to divide: the colour stays as the
    // tile holds it.
    if (a == 0 || a == 255) return;
    for (int c = 0; c < 3; ++c) out[c] = std::uint8_t(std::min(255u, (out[c] * 255u + a / 2) / a));
}

void write_png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path + ": " + image.message);
}

} // namespace dorlin::host
