// Transform lists ("transform", "gradientTransform", "patternTransform").
#pragma once

#include <agg_trans_affine.h>

namespace dorlin {

// The product of the list's functions in the order written: the rightmost
// applies to a point first. Raises svg::exception on malformed text.
agg::trans_affine parse_transfrom(const char* value);

} // namespace dorlin
