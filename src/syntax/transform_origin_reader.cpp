/*
 * Turns the text of an origin into one coordinate per axis, and a box keyword into its enum value.
 * Each word is first classified on its own into an origin_value, as a keyword or else as a length
 * or percentage. Only then does read_transform_origin decide, from the count and the axes, which
 * value is x and which is y. The caller's output is written last, so a false return leaves it as
 * it was.
 */
#include "syntax/transform_origin_reader.hpp"

#include "syntax/decimal.hpp"
#include "base/exception.hpp"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <strings.h>

namespace dorlin {

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Which axes a written value may stand for.
enum class origin_axis { either, horizontal, vertical };

// axis stays either for lengths and percentages, which take their axis from their position.
struct origin_value {
    origin_axis axis = origin_axis::either;
    bool keyword = false;
    bool percentage = false;
    origin_coordinate coordinate;
};

// v is written only on a match, so length_value can fill the same v after a miss.
bool keyword_value(const std::string& word, origin_value& v)
{
    struct named {
        const char* name;
        origin_axis axis;
        double fraction;
    };
    static constexpr named keywords[] = {
        {"left", origin_axis::horizontal, 0.0}, {"right", origin_axis::horizontal, 1.0},
        {"top", origin_axis::vertical, 0.0},    {"bottom", origin_axis::vertical, 1.0},
        {"center", origin_axis::either, 0.5},
    };
    for (const named& k : keywords) {
        if (strcasecmp(word.c_str(), k.name) != 0) continue;
        v.axis = k.axis;
        v.keyword = true;
        v.coordinate.fraction = k.fraction;
        return true;
    }
    return false;
}

// A number with a length unit (none for user units) or a percentage.
bool length_value(const std::string& word, const length_basis& basis, origin_value& v)
{
    const char* text = word.c_str();
    const char* unit = decimal_end(text);
    if (unit == text) return false;
    if (std::strcmp(unit, "%") == 0) {
        double number = 0.0;
        read_decimal(text, number);
        v.percentage = true;
        v.coordinate.fraction = number * 0.01;
        return true;
    }
    const char* spelling = css_length_unit(unit);
    if (!spelling) return false;
    const std::string spelt = std::string(text, unit) + spelling;
    try {
        // Viewport units take the viewport's width or height whatever the
        // axis, so the axis given only serves a percentage, never read here.
        v.coordinate.length = to_length(spelt.c_str(), basis, length_axis::horizontal);
    } catch (const document_error&) {
        // Bad text is reported by the result here, so an error raised by to_length goes no
        // further.
        return false;
    }
    return true;
}

bool fits(const origin_value& v, origin_axis axis) { return v.axis == origin_axis::either || v.axis == axis; }

} // namespace

bool read_transform_origin(const char* text, const length_basis& basis, transform_origin& origin)
{
    origin_value values[3];
    int count = 0;
    for (const char* p = text;;) {
        while (is_space(*p)) ++p;
        if (!*p) break;
        const char* start = p;
        while (*p && !is_space(*p)) ++p;
        // Tested before the store, as values has room for three.
        if (count == 3) return false;
        const std::string word(start, std::size_t(p - start));
        origin_value& v = values[count++];
        if (!keyword_value(word, v) && !length_value(word, basis, v)) return false;
    }
    if (count == 0) return false;
    if (count == 3) {
        // The depth is a length, never a keyword or a percentage.
        if (values[2].keyword || values[2].percentage) return false;
        count = 2;
    }
    origin_value x, y;
    y.coordinate.fraction = 0.5; // a value written alone leaves the other centred
    x.coordinate.fraction = 0.5;
    // The value replaces its axis's default whole: "top" gives y 0 and x 0.5, while "10px" gives x
    // 10 units with fraction 0 and y 0.5.
    if (count == 1) {
        (values[0].axis == origin_axis::vertical ? y : x) = values[0];
    } else if (values[0].keyword && values[1].keyword &&
               (values[0].axis == origin_axis::vertical || values[1].axis == origin_axis::horizontal)) {
        // Two keywords may come in either order.
        if (!fits(values[0], origin_axis::vertical) || !fits(values[1], origin_axis::horizontal)) return false;
        // "bottom left" gets here and gives y 1 and x 0. "left right" is turned away above, since
        // left cannot be vertical.
        y = values[0];
        x = values[1];
    } else {
        // With a length or percentage present the order is fixed, x then y: "left 20px" passes,
        // "20px left" and "top 20px" do not.
        if (!fits(values[0], origin_axis::horizontal) || !fits(values[1], origin_axis::vertical)) return false;
        x = values[0];
        y = values[1];
    }
    origin.x = x.coordinate;
    origin.y = y.coordinate;
    return true;
}

bool read_transform_box(const char* text, transform_box& box)
{
    while (is_space(*text)) ++text;
    // Only the ends are trimmed, so a second word makes every comparison fail and box is left
    // alone.
    std::size_t length = std::strlen(text);
    while (length > 0 && is_space(text[length - 1])) --length;
    const std::string word(text, length);
    auto is = [&](const char* name) { return strcasecmp(word.c_str(), name) == 0; };
    if (is("view-box")) box = transform_box::view_box;
    else if (is("fill-box") || is("content-box")) box = transform_box::fill_box;
    else if (is("stroke-box") || is("border-box")) box = transform_box::stroke_box;
    else return false;
    return true;
}

} // namespace dorlin
