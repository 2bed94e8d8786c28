// Dash patterns too fine to draw dash by dash.
//
// A pattern whose period is under a quarter of a device pixel puts several
// dashes in every pixel: dashing it costs time by the dash, not by the
// pixel, and what shows is the stroke at the share of it that the dashes
// cover. Such a stroke is drawn solid with that share as its opacity: each
// dash's length, plus the stroke width that its two caps add when they are
// round or square, over the period, at most 1. A pattern of dashes of length
// 0 with round caps stays visible.
#pragma once

#include "base/dash_pattern.hpp"

#include <optional>

namespace dorlin {

// Periods shorter than this many device pixels are not dashed.
constexpr double finest_dash_period = 0.25;

// The opacity a stroke of `width` user units draws with under the pattern,
// or nothing when the pattern is to be dashed (or can't dash at all).
// `device_scale` turns user units into pixels; `capped` is true for round
// and square caps.
std::optional<double> subpixel_dash_coverage(const dash_pattern& dashes, double width, bool capped,
                                             double device_scale);

} // namespace dorlin
