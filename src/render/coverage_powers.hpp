// The powers a canvas's coverage gamma is made of, (i / 255)^exponent for
// each of the 256 coverage values, worked once for each exponent and then
// shared read-only by every canvas and thread: every offscreen canvas
// (each group with an effect has one) would otherwise work out 256 powers
// before it draws anything.
#pragma once

namespace dorlin {

constexpr int coverage_values = 256;

// The powers for `exponent`, each as std::pow gives it for double(i) / 255.
// They are kept for the first few exponents asked for; past those, and
// while another thread is working out the same ones, they are worked into
// `scratch` and that is answered. Lock-free; safe from any thread.
const double* coverage_powers(double exponent, double (&scratch)[coverage_values]);

} // namespace dorlin
