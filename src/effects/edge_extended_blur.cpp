#include "effects/edge_extended_blur.hpp"

#include "effects/gaussian_blur.hpp"
#include "render/image_buffer.hpp"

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
    // The stack blur repeats its image's end pixels by itself; the
    // recursive one only starts as if they went on, and turns back from
    // its own running sum: past an own end it is given the pixels the mode
    // makes, as the other modes always are.
    const int grown = mode == edge_mode::duplicate && !recursive ? 0 : int(margin);
    a.low = a.own_low ? grown : 0;
    a.high = a.own_high ? grown : 0;
    return a;
}

} // namespace

void blur_with_edges(const rendering_buffer& in, rendering_buffer& out, const pixel_rect& edges, edge_mode mode,
                     unsigned rx, unsigned ry)
{
    const int w = int(std::min(in.width(), out.width())), h = int(std::min(in.height(), out.height()));
    const bool recursive = rx > fe_gaussian_blur::max_stack_radius || ry > fe_gaussian_blur::max_stack_radius;
    const axis ax = axis_of(edges.x1, edges.x2, w, mode, margin_for(rx, recursive), recursive);
    const axis ay = axis_of(edges.y1, edges.y2, h, mode, margin_for(ry, recursive), recursive);
    if (ax.first > ax.last || ay.first > ay.last) return;

    const std::size_t row_bytes = std::size_t(ax.last - ax.first + 1) * bytes_per_pixel;
    if (ax.low + ax.high + ay.low + ay.high == 0) {
        // Nothing to make past the edges: the subregion's part is blurred
        // where it lies in the result.
        for (int y = ay.first; y <= ay.last; ++y)
            std::memcpy(out.row_ptr(y) + ax.first * bytes_per_pixel, in.row_ptr(y) + ax.first * bytes_per_pixel,
                        row_bytes);
        rendering_buffer part(out.row_ptr(ay.first) + ax.first * bytes_per_pixel, unsigned(ax.last - ax.first + 1),
                              unsigned(ay.last - ay.first + 1), out.stride());
        fe_gaussian_blur::blur(part, rx, ry);
        return;
    }
    // The subregion's part, grown by the margins, in an image of its own.
    const int gw = ax.last - ax.first + 1 + ax.low + ax.high;
    const int gh = ay.last - ay.first + 1 + ay.low + ay.high;
    owned_image grown{unsigned(gw), unsigned(gh)};
    rendering_buffer& g = grown.rbuf();
    for (int i = 0; i < gh; ++i) {
        const int y = ay.source(mode, ay.first - ay.low + i);
        if (y < 0) continue;
        agg::int8u* row = g.row_ptr(i);
        const agg::int8u* from = in.row_ptr(y);
        // The subregion's own pixels in one piece, the margins one by one.
        std::memcpy(row + ax.low * bytes_per_pixel, from + ax.first * bytes_per_pixel, row_bytes);
        for (int j = 0; j < gw; ++j) {
            if (j >= ax.low && j < gw - ax.high) continue;
            const int x = ax.source(mode, ax.first - ax.low + j);
            if (x >= 0) std::memcpy(row + j * bytes_per_pixel, from + x * bytes_per_pixel, bytes_per_pixel);
        }
    }
    fe_gaussian_blur::blur(g, rx, ry);
    for (int y = ay.first; y <= ay.last; ++y)
        std::memcpy(out.row_ptr(y) + ax.first * bytes_per_pixel,
                    g.row_ptr(y - ay.first + ay.low) + ax.low * bytes_per_pixel, row_bytes);
}

} // namespace dorlin
