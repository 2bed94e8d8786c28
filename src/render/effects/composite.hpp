// Laying one premultiplied buffer onto another with the compositing blend
// at a constant cover.
#pragma once

#include "base/color.hpp"
#include "base/effect_values.hpp"
#include "base/rendering_buffer.hpp"

namespace dorlin {

struct pixel_rect {
    int x1, y1, x2, y2; // inclusive
    bool empty() const { return x2 < x1 || y2 < y1; }
};

// Blends `source` onto the pixels of `destination` inside `area`; source
// pixel (j, i) lies on destination pixel (x + j, y + i). `area` is first cut
// to both images. A mode other than normal mixes the colours where both
// are present, as blend_pixel does.
void composite(rendering_buffer& destination, const rendering_buffer& source, int x, int y, pixel_rect area,
               unsigned cover, blend_mode mode = blend_mode::normal);

// `source` over `destination` at full cover, over the rectangle both have
// from (0, 0).
void composite_over(rendering_buffer& destination, const rendering_buffer& source);

// What clearing `destination` to `ground` (its bytes as a canvas clears
// to it) and laying `source` over it at full cover from (0, 0) gives, in
// one pass over each row.
void composite_over_ground(rendering_buffer& destination, const rendering_buffer& source, const rgba8& ground);

// Lays `source`, whose pixels are `coarseness` device pixels wide, onto
// `destination` inside `area`, sampling it bilinearly between pixel
// centres; source pixel (j, i) covers destination pixels from
// (x + j c, y + i c).
void composite_scaled(rendering_buffer& destination, const rendering_buffer& source, int x, int y, int coarseness,
                      pixel_rect area, unsigned cover, blend_mode mode = blend_mode::normal);

// Copies the pixels both images have from (0, 0).
void copy_pixels(rendering_buffer& destination, const rendering_buffer& source);

// Copies `source` moved by (x, y) pixels onto `destination`, over the
// rectangle both have from (0, 0); pixels moved in from outside stay as
// they were.
void copy_shifted(rendering_buffer& destination, const rendering_buffer& source, int x, int y);

// Makes every pixel outside `area` transparent.
void clear_outside(rendering_buffer& pixels, const pixel_rect& area);

} // namespace dorlin
