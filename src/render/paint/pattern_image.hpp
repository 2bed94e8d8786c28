// A pattern's rendered content: the pixels, the alpha of every pixel as
// rendered, and the opacity last applied to the pixels. Patterns that
// inherit the content of another share one of these, so whichever of them
// paints last sets the alphas it needs.
#pragma once

#include "base/image_buffer.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace dorlin {

class pattern_image {
public:
    // Larger content counts as an allocation that failed: no image.
    static constexpr std::uint64_t max_pixels = std::uint64_t(1) << 24;

    pattern_image(unsigned width, unsigned height) : pixels_(width, height) {}

    // Whether an image of that size may be made.
    static bool allowed(double width, double height)
    {
        return width >= 1 && height >= 1 && width * height <= double(max_pixels);
    }

    owned_image& pixels() { return pixels_; }
    const rendering_buffer& rbuf() const { return pixels_.rbuf(); }

    // Drawing onto transparent black leaves colours multiplied by their
    // alpha; the sampler hands out straight colours, so the rendered image
    // is divided back once, and the alpha of every pixel kept.
    void keep_rendered();
    // Every pixel's alpha becomes opacity x its rendered alpha; colours
    // stay as they are.
    void apply_opacity(double opacity);
    double applied_opacity() const { return applied_opacity_; }
    // A copy whose alphas are the rendered ones under `opacity`.
    std::shared_ptr<const pattern_image> with_opacity(double opacity) const;
    agg::int8u rendered_alpha(unsigned x, unsigned y) const { return alphas_[std::size_t(y) * pixels_.width() + x]; }

private:
    owned_image pixels_;
    std::vector<agg::int8u> alphas_;
    double applied_opacity_ = 1.0;
};

} // namespace dorlin
