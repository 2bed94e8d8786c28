#include "syntax/transform_reader.hpp"

#include "syntax/decimal.hpp"
#include "base/exception.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

bool is_argument_char(char c) { return c != '\0' && std::strchr("0123456789+-.eE", c) != nullptr; }

bool is_list_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* skip_list_space(const char* p)
{
    while (is_list_space(*p)) ++p;
    return p;
}

// Degrees to radians, multiplied in this order so that angles come out
// the same on every build.
double radians(double degrees) { return degrees * 3.141592653589793 * 0.005555555555555556; }

std::size_t parse_matrix(const char* value, agg::trans_affine& m)
{
    double a[6];
    int count = 0;
    std::size_t end = parse_transform_args(value, a, 6, count);
    if (count != 6) throw document_error("parse_matrix: Invalid number of arguments");
    m = agg::trans_affine(a[0], a[1], a[2], a[3], a[4], a[5]);
    return end;
}

std::size_t parse_translate(const char* value, agg::trans_affine& m)
{
    double a[2] = {0.0, 0.0};
    int count = 0;
    std::size_t end = parse_transform_args(value, a, 2, count);
    m = agg::trans_affine_translation(a[0], count == 2 ? a[1] : 0.0);
    return end;
}

std::size_t parse_rotate(const char* value, agg::trans_affine& m)
{
    double a[3];
    int count = 0;
    std::size_t end = parse_transform_args(value, a, 3, count);
    if (count != 1 && count != 3) throw document_error("parse_rotate: Invalid number of arguments");
    m = agg::trans_affine_rotation(radians(a[0]));
    if (count == 3) {
        // About (cx, cy): move the centre to the origin, rotate, move back.
        agg::trans_affine about = agg::trans_affine_translation(-a[1], -a[2]);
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
    m = agg::trans_affine_scaling(a[0], count == 2 ? a[1] : a[0]);
    return end;
}

std::size_t parse_skew_x(const char* value, agg::trans_affine& m)
{
    double a[1] = {0.0};
    int count = 0;
    std::size_t end = parse_transform_args(value, a, 1, count);
    m = agg::trans_affine(1.0, 0.0, std::tan(radians(a[0])), 1.0, 0.0, 0.0);
    return end;
}

std::size_t parse_skew_y(const char* value, agg::trans_affine& m)
{
    double a[1] = {0.0};
    int count = 0;
    std::size_t end = parse_transform_args(value, a, 1, count);
    m = agg::trans_affine(1.0, std::tan(radians(a[0])), 0.0, 1.0, 0.0, 0.0);
    return end;
}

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

} // namespace

std::size_t parse_transform_args(const char* value, double* numbers, int maximum, int& count)
{
    count = 0;
    const char* open = std::strchr(value, '(');
    if (!open) throw document_error("parse_transform_args: Invalid syntax");
    const char* close = std::strchr(open, ')');
    if (!close) throw document_error("parse_transform_args: Invalid syntax");

    for (const char* p = open; p < close;) {
        if (!is_argument_char(*p)) {
            ++p;
            continue;
        }
        if (count == maximum) throw document_error("parse_transform_args: Too many arguments");
        read_decimal(p, numbers[count++]);
        while (is_argument_char(*p)) ++p;
    }
    return std::size_t(close - value);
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
        if (*p == ',') p = skip_list_space(p + 1);
    }
}

} // namespace dorlin
