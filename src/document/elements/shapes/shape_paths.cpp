/*
 * Writes each outline into the shared storage, starting a new path first so that the returned id
 * stands for the commands that follow.
 */
#include "document/elements/shapes/shape_paths.hpp"

#include <cmath>

namespace dorlin {

namespace {

// Both radii, rotation 0, sweep 1: the storage turns the arc into cubic
// curves, or into a straight line when a radius is below 1e-30.
void arc(path_storage& storage, double rx, double ry, bool large_arc, double x, double y)
{
    storage.arc_to(rx, ry, 0.0, large_arc, true, x, y);
}

// Radii closer to 0 than this count as not given.
constexpr double radius_epsilon = 1e-9;

} // namespace

unsigned make_line(path_storage& storage, double x1, double y1, double x2, double y2)
{
    const unsigned id = storage.start_new_path();
    storage.move_to(x1, y1);
    storage.line_to(x2, y2);
    return id;
}

unsigned make_ellipse(path_storage& storage, double cx, double cy, double rx, double ry)
{
    const unsigned id = storage.start_new_path();
    storage.move_to(cx + rx, cy);
    // Two arcs are needed because an arc that ends where it starts defines no ellipse. With cx 10
    // and rx 4 they run from x 14 to 6 and back.
    arc(storage, rx, ry, true, cx - rx, cy);
    arc(storage, rx, ry, true, cx + rx, cy);
    storage.close_polygon();
    return id;
}

unsigned make_rect(path_storage& storage, double x, double y, double width, double height, double rx, double ry)
{
    // The negated comparison also turns NaN into 0, which a plain rx < 0.0 would let through.
    if (!(rx >= 0.0)) rx = 0.0;
    if (!(ry >= 0.0)) ry = 0.0;
    if (std::fabs(rx) <= radius_epsilon) rx = ry;
    if (std::fabs(ry) <= radius_epsilon) ry = rx;
    // Limiting follows the copying, so a copied radius is cut to its own axis: width 20, height 8,
    // rx 6 and ry 0 give rx 6 and ry 4.
    if (rx >= width / 2) rx = width / 2;
    if (ry >= height / 2) ry = height / 2;

    const unsigned id = storage.start_new_path();
    // A zero width or height has limited its radius to 0, so the product selects square corners.
    if (rx * ry > 0.0) {
        storage.move_to(x + rx, y);
        storage.line_to(x + width - rx, y);
        arc(storage, rx, ry, false, x + width, y + ry);
        storage.line_to(x + width, y + height - ry);
        arc(storage, rx, ry, false, x + width - rx, y + height);
        storage.line_to(x + rx, y + height);
        arc(storage, rx, ry, false, x, y + height - ry);
        storage.line_to(x, y + ry);
        arc(storage, rx, ry, false, x + rx, y);
    } else {
        storage.move_to(x, y);
        storage.line_to(x + width, y);
        storage.line_to(x + width, y + height);
        storage.line_to(x, y + height);
        storage.line_to(x, y);
    }
    storage.close_polygon();
    return id;
}

} // namespace dorlin
