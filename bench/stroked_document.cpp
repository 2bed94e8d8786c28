#include "stroked_document.hpp"
#include "sequence.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace dorlin::bench {
namespace {

constexpr double side = 1024;

// A colour of any hue; `light` between 0 and 1 scales it towards black.
void write_colour(std::FILE* f, sequence& s, double light)
{
    const int r = int(s.between(40, 255) * light), g = int(s.between(40, 255) * light),
              b = int(s.between(40, 255) * light);
    std::fprintf(f, "#%02x%02x%02x", r, g, b);
}

// A closed shape of 4 to 7 cubic curves around a centre. The handles at a
// corner point in different directions, so every corner is a real join of
// the wide stroke.
void outlined_shape(std::FILE* f, sequence& s)
{
    // Centres reach past the edges so that the borders are covered too.
    const double x = s.between(-40, side + 40), y = s.between(-40, side + 40), r = s.between(30, 160);
    const int corners = 4 + s.below(4);
    const double turn = s.between(0, 2 * pi);
    double px[8] = {}, py[8] = {};
    for (int i = 0; i < corners; ++i) {
        const double a = turn + 2 * pi * i / corners, k = r * s.between(0.7, 1.2);
        px[i] = x + k * std::cos(a);
        py[i] = y + k * std::sin(a);
    }
    px[corners] = px[0];
    py[corners] = py[0];
    std::fprintf(f, "<path d=\"M%.1f,%.1f", px[0], py[0]);
    for (int i = 0; i < corners; ++i) {
        // Handles a third of the way along, pushed off the chord on either
        // side by up to half its length.
        const double dx = px[i + 1] - px[i], dy = py[i + 1] - py[i];
        const double bend1 = s.between(-0.5, 0.5), bend2 = s.between(-0.5, 0.5);
        std::fprintf(f, " C%.1f,%.1f %.1f,%.1f %.1f,%.1f", px[i] + dx / 3 - dy * bend1, py[i] + dy / 3 + dx * bend1,
                     px[i] + 2 * dx / 3 - dy * bend2, py[i] + 2 * dy / 3 + dx * bend2, px[i + 1], py[i + 1]);
    }
    std::fputs(" Z\" fill=\"", f);
    write_colour(f, s, 1.0);
    std::fputs("\" stroke=\"", f);
    write_colour(f, s, 0.35);
    std::fprintf(f, "\" stroke-width=\"%.1f\" stroke-linejoin=\"round\"/>\n", s.between(2, 12));
}

} // namespace

void write_stroked_document(const std::string& path, int path_count)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + path);
    sequence s(0x5851F42D4C957F2Dull);
    std::fprintf(f, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\">\n", side, side);
    for (int i = 0; i < path_count; ++i) outlined_shape(f, s);
    std::fputs("</svg>\n", f);
    if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
}

} // namespace dorlin::bench
