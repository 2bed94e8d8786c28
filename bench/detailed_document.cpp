/*
 * Writes an SVG drawing of leaves and pebbles as text, straight to a file. One sequence is handed
 * by reference to each shape in turn, and its draws settle place, size and colour, so an added or
 * removed draw changes the shapes that follow. Every fourth shape is a pebble.
 */
#include "detailed_document.hpp"
#include "sequence.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace dorlin::bench {
namespace {

constexpr double side = 1024;
const char* const palette[] = {"#264653", "#2a9d8f", "#8ab17d", "#e9c46a", "#f4a261", "#e76f51",
                               "#6d597a", "#b56576", "#355070", "#eaac8b", "#1d3557", "#a8dadc"};
constexpr int palette_size = sizeof palette / sizeof palette[0];

// A leaf: two cubic curves from its stem to its tip, and a vein.
void leaf(std::FILE* f, sequence& s)
{
    const double x = s.between(0, side), y = s.between(0, side);
    const double length = s.between(12, 70), width = length * s.between(0.25, 0.5);
    const double turn = s.between(0, 2 * pi), c = std::cos(turn), n = std::sin(turn);
    // Maps leaf coordinates, u from stem to tip and v across, to the canvas by a turn and a shift.
    // With no turn, length 50 and width 20, the first side's control points lie at x + 15, y + 20
    // and x + 40, y + 12; the second side mirrors them on the way back.
    auto at = [&](double u, double v, double& px, double& py) {
        px = x + u * c - v * n;
        py = y + u * n + v * c;
    };
    double tx, ty, a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y;
    at(length, 0, tx, ty);
    at(length * 0.3, width, a1x, a1y);
    at(length * 0.8, width * 0.6, a2x, a2y);
    at(length * 0.8, -width * 0.6, b1x, b1y);
    at(length * 0.3, -width, b2x, b2y);
    std::fprintf(f,
                 "<path d=\"M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z\" "
                 "fill=\"%s\"",
                 x, y, a1x, a1y, a2x, a2y, tx, ty, b1x, b1y, b2x, b2y, x, y, palette[int(s.next() * palette_size)]);
    if (s.next() < 0.4)
        std::fprintf(f, " stroke=\"%s\" stroke-width=\"%.1f\"", palette[int(s.next() * palette_size)],
                     s.between(0.5, 2.5));
    std::fputs("/>\n", f);
    if (s.next() < 0.3) {
        double mx, my;
        at(length * 0.5, width * 0.1, mx, my);
        std::fprintf(f, "<path d=\"M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f\" fill=\"none\" stroke=\"#f1faee\" stroke-width=\"0.8\"/>\n",
                     x, y, mx, my, tx, ty);
    }
}

// A pebble: a closed curve of quadratic segments around a centre.
void pebble(std::FILE* f, sequence& s)
{
    const double x = s.between(0, side), y = s.between(0, side), r = s.between(4, 30);
    const int corners = 5 + int(s.next() * 4);
    std::fprintf(f, "<path d=\"M%.1f,%.1f", x + r, y);
    for (int i = 1; i <= corners; ++i) {
        // The control point lies halfway between two corners in angle and at least as far out.
        // With 6 corners, a steps by 60 degrees and m trails it by 30; the last a is a full turn,
        // back at the starting point.
        const double a = 2 * pi * i / corners, m = a - pi / corners, k = r * s.between(1.0, 1.4);
        std::fprintf(f, " Q%.1f,%.1f %.1f,%.1f", x + k * std::cos(m), y + k * std::sin(m), x + r * std::cos(a),
                     y + r * std::sin(a));
    }
    std::fprintf(f, " Z\" fill=\"%s\"/>\n", palette[int(s.next() * palette_size)]);
}

} // namespace

void write_detailed_document(const std::string& path, int path_count)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + path);
    sequence s;
    std::fprintf(f, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\">\n", side, side);
    std::fprintf(f, "<rect x=\"0\" y=\"0\" width=\"%g\" height=\"%g\" fill=\"#f1faee\"/>\n", side, side);
    for (int i = 0; i < path_count; ++i) {
        if (i % 4 == 3) pebble(f, s);
        else leaf(f, s);
    }
    std::fputs("</svg>\n", f);
    // fclose writes out what is still buffered, so a full disk may show up only here.
    if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
}

} // namespace dorlin::bench
