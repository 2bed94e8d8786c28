/*
 * Reads transform text into affine matrices by two separate readers. parse_transfrom finds each
 * function by name prefix, picks its numbers out loosely through parse_transform_args and raises
 * document_error on bad text. read_css_transform matches names whole, checks each argument with
 * its unit and reports bad text by returning false. Both build their matrices with the same
 * helpers and premultiply them into a running product. Percentages in the CSS reader gather in one
 * vector per box side, which box_transform::in_box adds once the box's size is known.
 */
#include "syntax/transform_reader.hpp"

#include "syntax/angle_reader.hpp"
#include "syntax/decimal.hpp"
#include "base/exception.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

namespace dorlin {

namespace {

// strchr also finds the terminator of the set itself, so a zero character has to be ruled out
// first.
bool is_argument_char(char c) { return c != '\0' && std::strchr("0123456789+-.eE", c) != nullptr; }

// Narrower than std::isspace and independent of the locale: vertical tab and form feed do not
// separate here.
bool is_list_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* skip_list_space(const char* p)
{
    while (is_list_space(*p)) ++p;
    return p;
}

// Degrees to radians, multiplied in this order so that angles come out
// the same on every build.
double radians(double degrees) { return degrees * 3.141592653589793 * 0.005555555555555556; }

// The functions' matrices from their arguments in user units and degrees;
// both readers make them here, so that a function they both read comes out
// the same from either.
agg::trans_affine matrix_of(const double* a, int) { return agg::trans_affine(a[0], a[1], a[2], a[3], a[4], a[5]); }
// The second argument is looked at only when count says it was written, since the CSS reader
// leaves the rest of its array unset: translate(10) moves by (10, 0).
agg::trans_affine translation_of(const double* a, int count)
{
    return agg::trans_affine_translation(a[0], count == 2 ? a[1] : 0.0);
}
agg::trans_affine translation_x_of(const double* a, int) { return agg::trans_affine_translation(a[0], 0.0); }
agg::trans_affine translation_y_of(const double* a, int) { return agg::trans_affine_translation(0.0, a[0]); }
agg::trans_affine scaling_of(const double* a, int count)
{
    return agg::trans_affine_scaling(a[0], count == 2 ? a[1] : a[0]);
}
agg::trans_affine scaling_x_of(const double* a, int) { return agg::trans_affine_scaling(a[0], 1.0); }
agg::trans_affine scaling_y_of(const double* a, int) { return agg::trans_affine_scaling(1.0, a[0]); }
agg::trans_affine rotation_of(const double* a, int) { return agg::trans_affine_rotation(radians(a[0])); }
// The matrix is given in the order sx, shy, shx, sy, tx, ty, so the y angle comes first. With
// x_degrees 45 and y_degrees 0 the point (0, 10) moves to about (10, 10).
agg::trans_affine skewing_of(double x_degrees, double y_degrees)
{
    return agg::trans_affine(1.0, std::tan(radians(y_degrees)), std::tan(radians(x_degrees)), 1.0, 0.0, 0.0);
}
agg::trans_affine skewing_of(const double* a, int count) { return skewing_of(a[0], count == 2 ? a[1] : 0.0); }
agg::trans_affine skewing_x_of(const double* a, int) { return agg::trans_affine(1.0, 0.0, std::tan(radians(a[0])), 1.0, 0.0, 0.0); }
agg::trans_affine skewing_y_of(const double* a, int) { return agg::trans_affine(1.0, std::tan(radians(a[0])), 0.0, 1.0, 0.0, 0.0); }

std::size_t parse_matrix(const char* value, agg::trans_affine& m)
{
    double a[6];
    int count = 0;
    std::size_t end = parse_transform_args(value, a, 6, count);
    // Fewer than six would leave part of the array unset, so they are refused before matrix_of
    // reads it.
    if (count != 6) throw document_error("parse_matrix: Invalid number of arguments");
    m = matrix_of(a, count);
    return end;
}

std::size_t parse_translate(const char* value, agg::trans_affine& m)
{
    double a[2] = {0.0, 0.0};
    int count = 0;
    std::size_t end = parse_transform_args(value, a, 2, count);
    m = translation_of(a, count);
    return end;
}

std::size_t parse_rotate(const char* value, agg::trans_affine& m)
{
    double a[3];
    int count = 0;
    std::size_t end = parse_transform_args(value, a, 3, count);
    if (count != 1 && count != 3) throw document_error("parse_rotate: Invalid number of arguments");
    m = rotation_of(a, count);
    if (count == 3) {
        // About (cx, cy): move the centre to the origin, rotate, move back.
        agg::trans_affine about = agg::trans_affine_translation(-a[1], -a[2]);
        // The right side of *= applies after the left. For rotate(90 10 0) the point (20, 0) goes
        // to (10, 0), then (0, 10), then (10, 10).
        about *= m;
        about *= agg::trans_affine_translation(a[1], a[2]);
        m = about;
    }
    return end;
}

std::size_t parse_scale(const char* value, agg::trans_affine& m)
{
    double a[2] = {1.0, 1.0};
    int count = 0;
    std::size_t end = parse_transform_args(value, a, 2, count);
    m = scaling_of(a, count);
    return end;
}

std::size_t parse_skew_x(const char* value, agg::trans_affine& m)
{
    double a[1] = {0.0};
    int count = 0;
    std::size_t end = parse_transform_args(value, a, 1, count);
    m = skewing_x_of(a, count);
    return end;
}

std::size_t parse_skew_y(const char* value, agg::trans_affine& m)
{
    double a[1] = {0.0};
    int count = 0;
    std::size_t end = parse_transform_args(value, a, 1, count);
    m = skewing_y_of(a, count);
    return end;
}

// read is handed the text from the function's name on and returns the offset of its closing
// parenthesis from there.
struct transform_function {
    const char* name;
    std::size_t (*read)(const char* value, agg::trans_affine& m);
};

// Names are compared as prefixes, in this order: "scaleX(2)" reads as scale.
constexpr transform_function functions[] = {
    {"matrix", parse_matrix}, {"translate", parse_translate}, {"rotate", parse_rotate},
    {"scale", parse_scale},   {"skewX", parse_skew_x},       {"skewY", parse_skew_y},
};

const transform_function* function_at(const char* p)
{
    for (const transform_function& f : functions)
        if (std::strncmp(p, f.name, std::strlen(f.name)) == 0) return &f;
    return nullptr;
}


// --- CSS transform functions

// A length argument may be a percentage of the reference box's width or
// of its height.
enum class argument_kind { number, length, angle };
enum class box_side { none, width, height };

// least and most bound the argument count; most must not exceed 6, the size of the array
// read_css_transform fills. make gets values already in user units or degrees, with 0 in place of
// a percentage.
struct css_function {
    const char* name; // in lower case
    argument_kind kind;
    int least;
    int most;
    agg::trans_affine (*make)(const double* a, int count);
    // What a percentage in the first and the second argument is of;
    // none where a percentage is no argument.
    box_side percent_of[2] = {box_side::none, box_side::none};
};

constexpr css_function css_functions[] = {
    {"matrix", argument_kind::number, 6, 6, matrix_of},
    {"translate", argument_kind::length, 1, 2, translation_of, {box_side::width, box_side::height}},
    {"translatex", argument_kind::length, 1, 1, translation_x_of, {box_side::width}},
    {"translatey", argument_kind::length, 1, 1, translation_y_of, {box_side::height}},
    {"scale", argument_kind::number, 1, 2, scaling_of},
    {"scalex", argument_kind::number, 1, 1, scaling_x_of},
    {"scaley", argument_kind::number, 1, 1, scaling_y_of},
    {"rotate", argument_kind::angle, 1, 1, rotation_of},
    {"skew", argument_kind::angle, 1, 2, skewing_of},
    {"skewx", argument_kind::angle, 1, 1, skewing_x_of},
    {"skewy", argument_kind::angle, 1, 1, skewing_y_of},
};

// A percentage alone, as a fraction ("50%" is 0.5); false for other text.
bool read_percentage(const std::string& token, double& fraction)
{
    const char* p = token.c_str();
    double value = 0.0;
    const char* end = read_decimal(p, value);
    if (end == p || std::strcmp(end, "%") != 0 || !std::isfinite(value)) return false;
    fraction = value * 0.01;
    return true;
}

std::string lower_case(const char* begin, const char* end)
{
    std::string text(begin, end);
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const css_function* css_function_named(const std::string& name)
{
    for (const css_function& f : css_functions)
        if (name == f.name) return &f;
    return nullptr;
}

// One argument in user units or degrees. A bare number and one in px or deg
// keep the number as written, as the transform list reads it.
bool read_css_argument(const std::string& token, argument_kind kind, const length_basis& basis, double& value)
{
    const char* p = token.c_str();
    const char* unit = read_decimal(p, value);
    if (unit == p || !std::isfinite(value)) return false;
    if (*unit == '\0') return true;
    switch (kind) {
    case argument_kind::number: return false;
    case argument_kind::length:
        if (std::strcmp(unit, "px") == 0) return true;
        return read_css_length(p, basis, value);
    case argument_kind::angle:
        if (std::strcmp(unit, "deg") == 0) return true;
        // Tested for a finite value again, because the test above saw only the number before its
        // unit was applied.
        return read_angle(p, value) && std::isfinite(value);
    }
    return false;
}

} // namespace

std::size_t parse_transform_args(const char* value, double* numbers, int maximum, int& count)
{
    count = 0;
    const char* open = std::strchr(value, '(');
    if (!open) throw document_error("parse_transform_args: Invalid syntax");
    const char* close = std::strchr(open, ')');
    if (!close) throw document_error("parse_transform_args: Invalid syntax");

    // Starts on the "(" itself, which separates like any other character outside the set: "(10,
    // 20)" gives 10 and 20.
    for (const char* p = open; p < close;) {
        if (!is_argument_char(*p)) {
            ++p;
            continue;
        }
        // Tested before the store, so numbers is not written past maximum. Slots beyond count keep
        // what the caller put there.
        if (count == maximum) throw document_error("parse_transform_args: Too many arguments");
        read_decimal(p, numbers[count++]);
        while (is_argument_char(*p)) ++p;
    }
    return std::size_t(close - value);
}

agg::trans_affine box_transform::in_box(double width, double height) const
{
    if (!of_box) return fixed;
    agg::trans_affine m = fixed;
    // Only the translation changes. After "rotate(90) translate(50%)" per_width is about (0, 0.5),
    // so a box 200 wide adds 100 to ty.
    m.tx += width * per_width.x + height * per_height.x;
    m.ty += width * per_width.y + height * per_height.y;
    return m;
}

// m is assigned only where true is returned; until then everything gathers in a local result.
bool read_css_transform(const char* value, const length_basis& basis, box_transform& m)
{
    const char* p = skip_list_space(value);
    const char* end = p + std::strlen(p);
    while (end > p && is_list_space(end[-1])) --end;
    if (p == end) return false;
    if (lower_case(p, end) == "none") {
        m = box_transform{};
        return true;
    }
    box_transform result;
    agg::trans_affine& fixed = result.fixed;
    while (p < end) {
        const char* open = p;
        while (open < end && std::isalpha(static_cast<unsigned char>(*open))) ++open;
        const css_function* f = css_function_named(lower_case(p, open));
        // The parenthesis must follow the name directly, so "scale (2)" is refused. A comma
        // between functions fails here as well, as it gives an empty name.
        if (!f || open == end || *open != '(') return false;
        const char* close = std::find(open, end, ')');
        if (close == end) return false;
        double a[6];
        int count = 0;
        // q may equal close, so that "translate()" and "translate(1,)" still go round with an
        // empty argument and are refused. After a last argument stop is close, and q ends one past
        // it.
        for (const char* q = open + 1; q <= close;) {
            const char* stop = std::find(q, close, ',');
            const char* first = skip_list_space(q);
            const char* last = stop;
            while (last > first && is_list_space(last[-1])) --last;
            // The count is tested before a slot is filled, which keeps the writes below inside the
            // array.
            if (first >= last || count == f->most) return false;
            const std::string token = lower_case(first, last);
            const box_side side = count < 2 ? f->percent_of[count] : box_side::none;
            double fraction = 0.0;
            if (side != box_side::none && read_percentage(token, fraction)) {
                // Moved along the box's side as the functions before it
                // turn that side; nothing of it in the fixed part.
                agg::point_d& per = side == box_side::width ? result.per_width : result.per_height;
                const double along_x = side == box_side::width ? fraction : 0.0;
                const double along_y = side == box_side::height ? fraction : 0.0;
                // fixed holds only the functions before this one, and a displacement takes just
                // its linear part. For "scale(2) translate(50%)" per_width.x becomes 2 * 0.5 = 1,
                // so a box 100 wide moves by 100.
                per.x += fixed.sx * along_x + fixed.shx * along_y;
                per.y += fixed.shy * along_x + fixed.sy * along_y;
                result.of_box = true;
                // The slot is still filled so that count and positions stay right for make:
                // translate(50%, 10px) is made as (0, 10).
                a[count++] = 0.0;
            } else if (!read_css_argument(token, f->kind, basis, a[count++])) {
                return false;
            }
            q = stop + 1;
        }
        if (count < f->least) return false;
        // Under "translate(10) scale(2)" a point at x = 1 goes to 2, then to 12.
        fixed.premultiply(f->make(a, count)); // later functions apply to a point first
        // White space trimmed from the end of the text can take p beyond end, so the loop has to
        // test with < and not for equality.
        p = skip_list_space(close + 1);
    }
    m = result;
    return true;
}

bool read_css_transform(const char* value, const length_basis& basis, agg::trans_affine& m)
{
    box_transform read;
    // Any percentage sets of_box, so "translate(0%)" is refused too, though it moves nothing.
    if (!read_css_transform(value, basis, read) || read.of_box) return false;
    m = read.fixed;
    return true;
}

agg::trans_affine parse_transfrom(const char* value)
{
    agg::trans_affine result;
    const char* p = skip_list_space(value);
    // Writers emit transform="" for an element they never moved: an empty
    // list is the identity, not an error.
    if (*p == '\0') return result;
    for (;;) {
        const transform_function* f = function_at(p);
        if (!f) throw document_error("parse_transfrom: cannot parse expression '%s'", value);
        agg::trans_affine m;
        p += f->read(p, m) + 1;
        result.premultiply(m); // later functions apply to a point first

        p = skip_list_space(p);
        if (*p == '\0') return result;
        // One comma at most is skipped, and a function has to follow it: after "scale(2)," no name
        // is found at the end of the text and the list raises.
        if (*p == ',') p = skip_list_space(p + 1);
    }
}

} // namespace dorlin
