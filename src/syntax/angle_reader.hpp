// Angles as CSS writes them: a number with the unit deg, rad, grad or turn,
// or a bare number of degrees.
#pragma once

namespace dorlin {

// The degrees that `number` in the unit at the start of `unit` makes;
// any other unit counts as degrees.
double degrees_of(double number, const char* unit);

// A whole text that is one angle, white space around it allowed; false
// (and `degrees` untouched) for anything else.
bool read_angle(const char* text, double& degrees);

} // namespace dorlin
