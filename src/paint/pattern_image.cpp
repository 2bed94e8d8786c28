/*
 * Keeps the alphas of a rendered image apart from its pixels, so that opacities can be applied one
 * after another without adding up. keep_alphas() has to run after the rendering and before
 * apply_opacity().
 */
#include "paint/pattern_image.hpp"

#include "paint/opacity_alpha.hpp"

namespace dorlin {

namespace {

constexpr int alpha_byte = 3; // B, G, R, A

} // namespace

void pattern_image::keep_alphas()
{
    const unsigned w = pixels_.width(), h = pixels_.height();
    alphas_.resize(std::size_t(w) * h);
    for (unsigned y = 0; y < h; ++y) {
        const agg::int8u* row = pixels_.rbuf().row_ptr(int(y));
        for (unsigned x = 0; x < w; ++x) alphas_[std::size_t(y) * w + x] = row[x * bytes_per_pixel + alpha_byte];
    }
    applied_opacity_ = 1.0;
}

void pattern_image::apply_opacity(double opacity)
{
    const unsigned w = pixels_.width(), h = pixels_.height();
    for (unsigned y = 0; y < h; ++y) {
        agg::int8u* row = pixels_.rbuf().row_ptr(int(y));
        for (unsigned x = 0; x < w; ++x) {
            // Computed from the kept alpha, not from the row's: 0.5 and then 0.8 leaves 0.8, not
            // 0.4.
            row[x * bytes_per_pixel + alpha_byte] = alpha_under_opacity(opacity, alphas_[std::size_t(y) * w + x]);
        }
    }
    applied_opacity_ = opacity;
}

} // namespace dorlin
