// "viewBox" and "preserveAspectRatio": the rectangle of user space a
// viewport shows and how it is fitted into the viewport.
#pragma once

namespace dorlin {

struct view_box {
    double x = 0, y = 0, width = 0, height = 0;
};

// Where the box goes along one axis when it doesn't fill the viewport.
enum class box_align { min, mid, max };

struct aspect_ratio {
    bool none = false; // stretch each axis on its own
    box_align x = box_align::mid;
    box_align y = box_align::mid;
    bool slice = false; // cover the viewport instead of fitting inside it
};

// Four numbers separated by white space and/or commas; false (the box left
// alone) for any other text.
bool parse_view_box(const char* text, view_box& box);

// "[defer] <align> [meet|slice]"; text that isn't one gives the default,
// xMidYMid meet.
aspect_ratio parse_aspect_ratio(const char* text);

} // namespace dorlin
