#include "syntax/color_functions.hpp"

#include "syntax/angle_reader.hpp"
#include "syntax/decimal.hpp"

#include <cctype>
#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

const char* skip_space(const char* p)
{
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    return p;
}

double clamped(double x, double low, double high) { return !(x >= low) ? low : x > high ? high : x; }

// A channel of 0..1, of 0..255 or of 0..100 % as a byte, rounded half up.
agg::int8u channel_byte(double unit) { return agg::int8u(clamped(unit, 0.0, 1.0) * 255.0 + 0.5); }
agg::int8u number_byte(double number) { return agg::int8u(clamped(number, 0.0, 255.0) + 0.5); }
agg::int8u percent_byte(double percent) { return agg::int8u(clamped(percent, 0.0, 100.0) * 255.0 / 100.0 + 0.5); }

// One component after its white space: its number and whether it was a
// percentage. Returns the end of the component, or null when there is none.
const char* read_component(const char* p, double& number, bool& percent)
{
    p = skip_space(p);
    const char* end = read_decimal(p, number);
    if (end == p) return nullptr;
    percent = *end == '%';
    return percent ? end + 1 : end;
}

// The separator before the next component: a comma or white space.
const char* skip_separator(const char* p)
{
    p = skip_space(p);
    return *p == ',' ? p + 1 : p;
}

// The optional alpha after the third component: after a comma or a "/",
// a number of 0..1 or a percentage. Opaque when there is none.
agg::int8u read_alpha(const char* p)
{
    if (!p) return 255;
    p = skip_space(p);
    if (*p != ',' && *p != '/') return 255;
    double number = 0;
    bool percent = false;
    if (!read_component(p + 1, number, percent)) return 255;
    return percent ? percent_byte(number) : channel_byte(number);
}

// Up to three components; those that can't be read stay 0, and so do the
// ones after them. Returns the end of the last one read, or null when the
// list ended early.
const char* read_components(const char* p, double (&values)[3], bool (&percents)[3])
{
    for (int i = 0; i < 3; ++i) {
        if (i > 0) p = skip_separator(p);
        p = read_component(p, values[i], percents[i]);
        if (!p) return nullptr;
    }
    return p;
}

// The hue angle in turns of 1/6 (the six sectors of the colour wheel),
// from degrees or a unit the angle is written in.
double hue_sectors(double number, const char* unit)
{
    const double degrees = degrees_of(number, unit);
    double turns = std::fmod(degrees, 360.0);
    if (turns < 0) turns += 360.0;
    return turns / 60.0;
}

double hue_channel(double low, double high, double hue)
{
    if (hue < 0) hue += 6;
    if (hue >= 6) hue -= 6;
    if (hue < 1) return low + (high - low) * hue;
    if (hue < 3) return high;
    if (hue < 4) return low + (high - low) * (4 - hue);
    return low;
}

} // namespace

rgba8 rgb_function(const char* arguments)
{
    double values[3] = {0, 0, 0};
    bool percents[3] = {false, false, false};
    const char* end = read_components(arguments, values, percents);
    agg::int8u rgb[3];
    for (int i = 0; i < 3; ++i) rgb[i] = percents[i] ? percent_byte(values[i]) : number_byte(values[i]);
    return rgba8(rgb[0], rgb[1], rgb[2], read_alpha(end));
}

rgba8 hsl_function(const char* arguments)
{
    const char* p = skip_space(arguments);
    double hue = 0;
    const char* after = read_decimal(p, hue);
    if (after == p) return rgba8(0, 0, 0, 255);
    hue = hue_sectors(hue, after);
    while (std::isalpha(static_cast<unsigned char>(*after))) ++after;

    // Saturation and lightness are percentages; a bare number counts as one.
    double parts[2] = {0, 0};
    const char* end = after;
    for (double& part : parts) {
        bool percent = false;
        end = end ? read_component(skip_separator(end), part, percent) : nullptr;
        part = end ? clamped(part / 100.0, 0.0, 1.0) : 0.0;
    }
    const double saturation = parts[0], lightness = parts[1];
    const double high = lightness <= 0.5 ? lightness * (saturation + 1) : lightness + saturation - lightness * saturation;
    const double low = lightness * 2 - high;
    return rgba8(channel_byte(hue_channel(low, high, hue + 2)), channel_byte(hue_channel(low, high, hue)),
                 channel_byte(hue_channel(low, high, hue - 2)), read_alpha(end));
}

} // namespace dorlin
