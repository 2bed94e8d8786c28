#include "render/effects/edge_extended_blur.hpp"

#include "render/effects/gaussian_blur.hpp"
#include "base/image_buffer.hpp"

#include <algorithm>
#include <cstring>

namespace dorlin {

namespace {

// No margin is wider than the longest buffer side: past that a recursive
// blur's radius spreads every pixel to nothing anyway.
constexpr unsigned longest_margin = 2048;

// How far past an edge the blur reads: the triangular kernel its radius;
// the recursive filter, without an end, far enough for its start at the
// margin's end to fade (the reach the blur claims).
unsigned margin_for(unsigned radius, bool recursive)
{
    if (radius == 0) return 0;
    if (!recursive) return radius;
    return std::min(longest_margin, 3 * radius + 1);
}

// One axis of the blur's input: the subregion's part in the buffer, which
// of its ends are the subregion's own, and the margin grown at those.
struct axis {
    int first, last; // in buffer pixels
    bool own_low, own_high;
    int low, high; // margins

    // The buffer pixel that position v of the grown line shows, -1 for
    // transparent. Past an end that is only the buffer's, the end pixel.
    int source(edge_mode mode, int v) const
    {
        if (v < first && !own_low) return first;
        if (v > last && !own_high) return last;
        return edge_position(mode, v, first, last);
    }
};

axis axis_of(int edge_low, int edge_high, int size, edge_mode mode, unsigned margin, bool recursive)
{
    axis a{std::max(edge_low, 0), std::min(edge_high, size - 1), edge_low >= 0, edge_high <= size - 1, 0, 0};
    // The stack blur repeats its image's end pixels by itself. The
    // recursive one starts its forward run as if the first pixel had always
    // been there, which one transparent pixel before it makes exact for
    // none and its own first pixel for duplicate; but it turns back at the
    // far end from its running sum, so past that end it is given the
    // pixels the mode makes, as wrapping always is.
    int low = int(margin), high = int(margin);
    if (mode == edge_mode::duplicate) low = high = recursive ? low : 0;
    if (recursive && mode != edge_mode::wrap) low = std::min(low, mode == edge_mode::none ? 1 : 0);
    a.low = a.own_low ? low : 0;
    a.high = a.own_high ? high : 0;
    return a;
}

} // namespace

namespace {

// Blurs every row of `part` (the subregion's part of the result) across,
// each grown by the margins the mode fills.
// Blurs in place, the alpha alone where the colour is known to be 0.
void blur_pass(rendering_buffer& pixels, unsigned rx, unsigned ry, bool recursive, bool alpha_only)
{
    if (alpha_only) blur_alpha(pixels, rx, ry, recursive);
    else blur_pixels(pixels, rx, ry, recursive);
}

// Whether every colour channel of `pixels` is 0.
bool colour_free(const rendering_buffer& pixels)
{
    for (unsigned i = 0; i < pixels.height(); ++i) {
        const agg::int8u* p = pixels.row_ptr(int(i));
        for (unsigned j = 0; j < pixels.width(); ++j, p += bytes_per_pixel)
            if (p[agg::order_bgra::R] | p[agg::order_bgra::G] | p[agg::order_bgra::B]) return false;
    }
    return true;
}

void blur_across(rendering_buffer& part, const axis& ax, edge_mode mode, unsigned rx, bool recursive, bool alpha_only)
{
    if (ax.low + ax.high == 0) {
        blur_pass(part, rx, 0, recursive, alpha_only);
        return;
    }
    const int w = int(part.width()), gw = w + ax.low + ax.high;
    owned_image grown{unsigned(gw), part.height()};
    rendering_buffer& g = grown.rbuf();
    for (unsigned i = 0; i < part.height(); ++i) {
        agg::int8u* row = g.row_ptr(int(i));
        const agg::int8u* from = part.row_ptr(int(i));
        std::memcpy(row + ax.low * bytes_per_pixel, from, std::size_t(w) * bytes_per_pixel);
        for (int j = 0; j < gw; ++j) {
            if (j >= ax.low && j < gw - ax.high) continue;
            const int x = ax.source(mode, ax.first - ax.low + j);
            if (x >= 0) std::memcpy(row + j * bytes_per_pixel, from + (x - ax.first) * bytes_per_pixel, bytes_per_pixel);
        }
    }
    blur_pass(g, rx, 0, recursive, alpha_only);
    for (unsigned i = 0; i < part.height(); ++i)
        std::memcpy(part.row_ptr(int(i)), g.row_ptr(int(i)) + ax.low * bytes_per_pixel, std::size_t(w) * bytes_per_pixel);
}

// Blurs every column of `part` down, the rows past its own ends made by
// the mode from the rows the pass across has already blurred (the blur is
// separable, and so is every mode's extension).
void blur_down(rendering_buffer& part, const axis& ay, edge_mode mode, unsigned ry, bool recursive, bool alpha_only)
{
    if (ay.low + ay.high == 0) {
        blur_pass(part, 0, ry, recursive, alpha_only);
        return;
    }
    const int h = int(part.height()), gh = h + ay.low + ay.high;
    const std::size_t row_bytes = std::size_t(part.width()) * bytes_per_pixel;
    owned_image grown{part.width(), unsigned(gh)};
    rendering_buffer& g = grown.rbuf();
    for (int i = 0; i < gh; ++i) {
        const int y = ay.source(mode, ay.first - ay.low + i);
        if (y >= 0) std::memcpy(g.row_ptr(i), part.row_ptr(y - ay.first), row_bytes);
    }
    blur_pass(g, 0, ry, recursive, alpha_only);
    for (int i = 0; i < h; ++i) std::memcpy(part.row_ptr(i), g.row_ptr(i + ay.low), row_bytes);
}

} // namespace

void blur_with_edges(const rendering_buffer& in, rendering_buffer& out, const pixel_rect& edges, edge_mode mode,
                     unsigned rx, unsigned ry, const pixel_rect& needed)
{
    const int w = int(std::min(in.width(), out.width())), h = int(std::min(in.height(), out.height()));
    const bool recursive = uses_recursive_blur(rx, ry);
    // A pixel of the triangular kernel's result reads the pixels within
    // its radius and no others: only the needed pixels and that far about
    // them are blurred, as if the buffer ended there. The recursive blur
    // reads every pixel of its row, and wrapping the far side.
    if (!recursive && mode != edge_mode::wrap) {
        const pixel_rect window{std::max(0, needed.x1 - int(rx) - 1), std::max(0, needed.y1 - int(ry) - 1),
                                std::min(w - 1, needed.x2 + int(rx) + 1), std::min(h - 1, needed.y2 + int(ry) + 1)};
        if (window.empty()) return;
        if (window.x1 > 0 || window.y1 > 0 || window.x2 < w - 1 || window.y2 < h - 1) {
            const unsigned ww = unsigned(window.x2 - window.x1 + 1), wh = unsigned(window.y2 - window.y1 + 1);
            const int offset = window.x1 * bytes_per_pixel;
            rendering_buffer in_view(const_cast<agg::int8u*>(in.row_ptr(window.y1)) + offset, ww, wh, in.stride());
            rendering_buffer out_view(out.row_ptr(window.y1) + offset, ww, wh, out.stride());
            const pixel_rect moved{edges.x1 - window.x1, edges.y1 - window.y1, edges.x2 - window.x1,
                                   edges.y2 - window.y1};
            const pixel_rect everything{0, 0, int(ww) - 1, int(wh) - 1};
            blur_with_edges(in_view, out_view, moved, mode, rx, ry, everything);
            return;
        }
    }
    const axis ax = axis_of(edges.x1, edges.x2, w, mode, margin_for(rx, recursive), recursive);
    const axis ay = axis_of(edges.y1, edges.y2, h, mode, margin_for(ry, recursive), recursive);
    if (ax.first > ax.last || ay.first > ay.last) return;

    // The subregion's part of the input, blurred where it lies in the
    // result, one direction at a time: each pass grows its image only
    // along its own direction.
    const std::size_t row_bytes = std::size_t(ax.last - ax.first + 1) * bytes_per_pixel;
    for (int y = ay.first; y <= ay.last; ++y)
        if (out.row_ptr(y) != in.row_ptr(y))
            std::memcpy(out.row_ptr(y) + ax.first * bytes_per_pixel, in.row_ptr(y) + ax.first * bytes_per_pixel,
                        row_bytes);
    rendering_buffer part(out.row_ptr(ay.first) + ax.first * bytes_per_pixel, unsigned(ax.last - ax.first + 1),
                          unsigned(ay.last - ay.first + 1), out.stride());
    // Wrapping repeats the subregion for ever; the other modes add
    // nothing past transparent edges.
    if (recursive && mode != edge_mode::wrap && blurs_to_nothing(part, rx, ry))
        return clear_outside(part, pixel_rect{0, 0, -1, -1});
    const bool alpha_only = colour_free(part);
    if (rx > 0) blur_across(part, ax, mode, rx, recursive, alpha_only);
    if (ry > 0) blur_down(part, ay, mode, ry, recursive, alpha_only);
}

} // namespace dorlin
