/*
 * Separates a rendered image into straight colours and a kept copy of its alphas, from which the
 * alphas under an opacity are computed. Drawing comes first, then one call of keep_rendered, which
 * sizes the alpha table the other methods read; a second call would divide the colours again.
 */
#include "render/paint/pattern_image.hpp"

#include "base/opacity_alpha.hpp"

#include <cstring>

namespace dorlin {

namespace {

constexpr int alpha_byte = 3; // B, G, R, A

// c x 255 / a rounded, at most 255.
unsigned unpremultiplied(unsigned c, unsigned a)
{
    // Adding a / 2 rounds to nearest: c = 64, a = 128 gives 16384 / 128 = 128. The caller keeps a
    // = 0 away.
    const unsigned v = (c * 255 + a / 2) / a;
    return v > 255 ? 255 : v;
}

} // namespace

void pattern_image::keep_rendered()
{
    const unsigned w = pixels_.width(), h = pixels_.height();
    alphas_.resize(std::size_t(w) * h);
    for (unsigned y = 0; y < h; ++y) {
        agg::int8u* row = pixels_.rbuf().row_ptr(int(y));
        for (unsigned x = 0; x < w; ++x) {
            agg::int8u* p = row + x * bytes_per_pixel;
            const unsigned a = p[alpha_byte];
            alphas_[std::size_t(y) * w + x] = agg::int8u(a);
            if (a == 255) continue;
            for (int c = 0; c < alpha_byte; ++c) p[c] = a == 0 ? 0 : agg::int8u(unpremultiplied(p[c], a));
        }
    }
    applied_opacity_ = 1.0;
}

std::shared_ptr<const pattern_image> pattern_image::with_opacity(double opacity) const
{
    const unsigned w = pixels_.width(), h = pixels_.height();
    auto copy = std::make_shared<pattern_image>(w, h);
    for (unsigned y = 0; y < h; ++y)
        std::memcpy(copy->pixels_.rbuf().row_ptr(int(y)), pixels_.rbuf().row_ptr(int(y)), std::size_t(w) * bytes_per_pixel);
    // The new image starts with an empty table, which apply_opacity indexes for every pixel.
    copy->alphas_ = alphas_;
    copy->apply_opacity(opacity);
    return copy;
}

void pattern_image::apply_opacity(double opacity)
{
    const unsigned w = pixels_.width(), h = pixels_.height();
    for (unsigned y = 0; y < h; ++y) {
        agg::int8u* row = pixels_.rbuf().row_ptr(int(y));
        for (unsigned x = 0; x < w; ++x) {
            // Starts from the kept alpha, not the pixel's current one, so repeated calls do not
            // compound.
            row[x * bytes_per_pixel + alpha_byte] = alpha_under_opacity(opacity, alphas_[std::size_t(y) * w + x]);
        }
    }
    applied_opacity_ = opacity;
}

} // namespace dorlin
