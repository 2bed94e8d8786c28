// `viewBox` and `preserveAspectRatio` values: the rectangle of user space a
// viewport shows, and how it is fitted into the viewport.
#pragma once

namespace dorlin {

struct view_box {
    double x = 0, y = 0, width = 0, height = 0;
    // A box with a zero or negative side shows nothing: its element draws
    // nothing.
    bool shows_something() const { return width > 0 && height > 0; }
};

struct aspect_ratio {
    // Where the scaled box sits along each axis: at the start, the middle
    // or the end of the viewport.
    enum class place { min, mid, max };

    bool stretch = false; // "none": each axis scaled on its own
    bool slice = false;   // cover the viewport instead of fitting into it
    place x = place::mid;
    place y = place::mid;
};

} // namespace dorlin
