// Transform lists ("transform", "gradientTransform", "patternTransform").
#pragma once

#include "syntax/length.hpp"

#include <agg_trans_affine.h>

#include <cstddef>

namespace dorlin {

// The product of the list's functions in the order written: the rightmost
// applies to a point first. Functions are separated by white space and/or
// one comma; white space around the list is allowed, and an empty or blank
// list is the identity. Raises document_error on text that is not a
// transform list.
agg::trans_affine parse_transfrom(const char* value);

// A transform declared in CSS: "none", or the 2D transform functions
// matrix, translate, translateX, translateY, scale, scaleX, scaleY, rotate
// (one angle), skew, skewX and skewY separated by white space, their
// arguments by commas. Names and units are read in any letter case;
// lengths take the units of read_css_length, angles deg, rad, grad or
// turn, and a bare number is in user units or degrees, as in a transform
// list, so that both read such a function alike. False (and `m` untouched)
// for any other text, percentages included.
bool read_css_transform(const char* value, const length_basis& basis, agg::trans_affine& m);

// Reads the numbers between the first "(" of value and the ")" after it
// into numbers (at most `maximum` of them, their count in `count`) and
// returns the offset of the ")". An argument is a run of the characters
// "0123456789+-.eE" whose value is the decimal number it starts with, so
// arguments need a separator between them and "10-20" is 10.
std::size_t parse_transform_args(const char* value, double* numbers, int maximum, int& count);

} // namespace dorlin
