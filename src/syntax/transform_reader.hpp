// Transform lists ("transform", "gradientTransform", "patternTransform").
#pragma once

#include <agg_trans_affine.h>

#include <cstddef>

namespace dorlin {

// The product of the list's functions in the order written: the rightmost
// applies to a point first. Functions are separated by white space and/or
// one comma; white space around the list is allowed, and an empty or blank
// list is the identity. Raises document_error on text that is not a
// transform list.
agg::trans_affine parse_transfrom(const char* value);

// Reads the numbers between the first "(" of value and the ")" after it
// into numbers (at most `maximum` of them, their count in `count`) and
// returns the offset of the ")". An argument is a run of the characters
// "0123456789+-.eE" whose value is the decimal number it starts with, so
// arguments need a separator between them and "10-20" is 10.
std::size_t parse_transform_args(const char* value, double* numbers, int maximum, int& count);

} // namespace dorlin
