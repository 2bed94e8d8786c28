// Transform lists ("transform", "gradientTransform", "patternTransform").
#pragma once

#include "syntax/length.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

#include <cstddef>

namespace dorlin {

// The product of the list's functions in the order written: the rightmost
// applies to a point first. Functions are separated by white space and/or
// one comma; white space around the list is allowed, and an empty or blank
// list is the identity. Raises document_error on text that is not a
// transform list.
agg::trans_affine parse_transfrom(const char* value);

// A transform whose translations may be percentages of a reference box:
// for a box of width w and height h, `fixed` moved by w * per_width +
// h * per_height in the space it maps into. A translation's percentage is
// turned by the functions written before it, as the translation is.
struct box_transform {
    agg::trans_affine fixed;
    agg::point_d per_width{0.0, 0.0};
    agg::point_d per_height{0.0, 0.0};
    // Whether a percentage was written: the box enters into it.
    bool of_box = false;

    // The matrix for a box of that size; `fixed` itself, bit for bit, when
    // nothing is of the box.
    agg::trans_affine in_box(double width, double height) const;
};

// A transform declared in CSS: "none", or the 2D transform functions
// matrix, translate, translateX, translateY, scale, scaleX, scaleY, rotate
// (one angle), skew, skewX and skewY separated by white space, their
// arguments by commas. Names and units are read in any letter case;
// lengths take the units of read_css_length, angles deg, rad, grad or
// turn, and a bare number is in user units or degrees, as in a transform
// list, so that both read such a function alike. A translation may also
// be a percentage, of the reference box's width (translate's first,
// translateX) or height (translate's second, translateY). False (and `m`
// untouched) for any other text.
bool read_css_transform(const char* value, const length_basis& basis, box_transform& m);
// The same where there is no reference box: false for percentages too.
bool read_css_transform(const char* value, const length_basis& basis, agg::trans_affine& m);

// Reads the numbers between the first "(" of value and the ")" after it
// into numbers (at most `maximum` of them, their count in `count`) and
// returns the offset of the ")". An argument is a run of the characters
// "0123456789+-.eE" whose value is the decimal number it starts with, so
// arguments need a separator between them and "10-20" is 10.
std::size_t parse_transform_args(const char* value, double* numbers, int maximum, int& count);

} // namespace dorlin
