#include "growth_document.hpp"
#include "sequence.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace dorlin::bench {
namespace {

constexpr double side = 1000;
constexpr int tile_pixels = 256;
constexpr int clear_level = 12, cluster_level = 16;

const char* const palette[] = {"#0b3954", "#087e8b", "#bfd7ea", "#ff5a5f", "#c81d25", "#3d5a80",
                               "#98c1d9", "#ee6c4d", "#293241", "#f4d35e", "#7b2cbf", "#2d6a4f"};
constexpr int palette_size = sizeof palette / sizeof palette[0];

struct box {
    double x1, y1, x2, y2;
    bool meets(const box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
};

// Document units a tile of `level` spans.
constexpr double tile_units(int level) { return side * tile_pixels / double(1 << level); }

box tile_box(int level)
{
    const tile_position t = growth_cluster_tile(level);
    const double u = tile_units(level);
    return {t.x * u, t.y * u, (t.x + 1) * u, (t.y + 1) * u};
}

// Where the cluster is drawn: its level-16 tile less a margin of 0.4 units,
// 26 pixels at level 16, well past the 6-pixel border of the neighbouring
// tiles, so that none of them draws a piece of it.
box cluster_area()
{
    box b = tile_box(cluster_level);
    constexpr double margin = 0.4;
    return {b.x1 + margin, b.y1 + margin, b.x2 - margin, b.y2 - margin};
}

// What the other shapes keep clear of: the level-12 tile, its border (1.5
// units at level 12) and some room for anti-aliasing.
box clear_zone()
{
    box b = tile_box(clear_level);
    constexpr double margin = 3;
    return {b.x1 - margin, b.y1 - margin, b.x2 + margin, b.y2 + margin};
}

const char* colour(sequence& s) { return palette[s.below(palette_size)]; }

// One shape of kind 0 (a filled rectangle), 1 (a filled circle, now and
// then outlined) or 2 (a stroked cubic curve), sized by `scale`, somewhere
// in `area`. The shape's extent, stroke included, is returned so that the
// caller can refuse it.
struct shape {
    char text[256];
    box extent;
};

shape make_shape(sequence& s, int kind, const box& area, double scale)
{
    shape out{};
    const double w = area.x2 - area.x1, h = area.y2 - area.y1;
    if (kind == 0) {
        const double rw = s.between(0.3, 1.2) * scale, rh = s.between(0.3, 1.2) * scale;
        const double x = area.x1 + s.next() * (w - rw), y = area.y1 + s.next() * (h - rh);
        std::snprintf(out.text, sizeof out.text, "<rect x=\"%.4f\" y=\"%.4f\" width=\"%.4f\" height=\"%.4f\" fill=\"%s\"/>",
                      x, y, rw, rh, colour(s));
        out.extent = {x, y, x + rw, y + rh};
    } else if (kind == 1) {
        const double r = s.between(0.15, 0.5) * scale;
        const double x = area.x1 + r + s.next() * (w - 2 * r), y = area.y1 + r + s.next() * (h - 2 * r);
        const char* fill = colour(s);
        if (s.next() < 0.25) {
            const double stroke = 0.05 * scale;
            std::snprintf(out.text, sizeof out.text,
                          "<circle cx=\"%.4f\" cy=\"%.4f\" r=\"%.4f\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%.4f\"/>",
                          x, y, r, fill, colour(s), stroke);
            out.extent = {x - r - stroke, y - r - stroke, x + r + stroke, y + r + stroke};
        } else {
            std::snprintf(out.text, sizeof out.text, "<circle cx=\"%.4f\" cy=\"%.4f\" r=\"%.4f\" fill=\"%s\"/>", x,
                          y, r, fill);
            out.extent = {x - r, y - r, x + r, y + r};
        }
    } else {
        // The curve stays within the hull of its four points; half the
        // stroke (and the round caps) reaches past it.
        const double stroke = s.between(0.04, 0.2) * scale, reach = std::min(1.5 * scale, std::min(w, h));
        const double x0 = area.x1 + stroke + s.next() * (w - reach - 2 * stroke);
        const double y0 = area.y1 + stroke + s.next() * (h - reach - 2 * stroke);
        double px[4], py[4];
        box hull{x0 + reach, y0 + reach, x0, y0};
        for (int i = 0; i < 4; ++i) {
            px[i] = x0 + s.next() * reach;
            py[i] = y0 + s.next() * reach;
            hull = {std::min(hull.x1, px[i]), std::min(hull.y1, py[i]), std::max(hull.x2, px[i]),
                    std::max(hull.y2, py[i])};
        }
        std::snprintf(out.text, sizeof out.text,
                      "<path d=\"M%.4f,%.4f C%.4f,%.4f %.4f,%.4f %.4f,%.4f\" fill=\"none\" stroke=\"%s\" "
                      "stroke-width=\"%.4f\"/>",
                      px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], colour(s), stroke);
        out.extent = {hull.x1 - stroke, hull.y1 - stroke, hull.x2 + stroke, hull.y2 + stroke};
    }
    return out;
}

} // namespace

void write_growth_document(const std::string& path, int shape_count)
{
    if (shape_count < growth_cluster_shapes) throw std::runtime_error("a growth document holds the cluster at least");
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + path);
    // Two sequences: the cluster draws the same whatever the count.
    sequence cluster(0x9E3779B97F4A7C15ull), spread(0xD1B54A32D192ED03ull);
    const box area = cluster_area(), zone = clear_zone(), square{0, 0, side, side};
    const int spread_count = shape_count - growth_cluster_shapes;
    std::fprintf(f, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\">\n", side, side);
    // The cluster's shapes come one by one among the others, in document
    // order, as the detail of a real drawing would.
    int written = 0;
    for (int k = 0; k < growth_cluster_shapes; ++k) {
        for (const int until = int(long(spread_count) * (k + 1) / growth_cluster_shapes); written < until; ++written) {
            shape other;
            do other = make_shape(spread, written % 3, square, 6.0);
            while (other.extent.meets(zone));
            std::fprintf(f, "%s\n", other.text);
        }
        std::fprintf(f, "%s\n", make_shape(cluster, k % 3, area, 1.0).text);
    }
    std::fputs("</svg>\n", f);
    if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
}

} // namespace dorlin::bench
