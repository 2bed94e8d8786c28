// A list of filter functions made into the program of the steps each one
// stands for, in order, each reading the result of the one before: the
// colour functions as colour matrices and transfer tables, blur as a
// Gaussian blur, drop-shadow as a shadow step, all in sRGB. The region is
// what the element draws, grown by how far the blurs and shadows reach.
#pragma once

#include "compile/effect_program.hpp"
#include "syntax/filter_function_reader.hpp"

#include <vector>

namespace dorlin {

effect_program compile_filter_functions(const std::vector<filter_function>& functions);

// How far beyond what the functions read their results reach, in user
// units (left, top, right, bottom), added to `reach`: a blur three
// standard deviations, a shadow its offset and three of its deviations.
void add_function_reach(const filter_function& f, double reach[4]);

} // namespace dorlin
