// The keywords of effect attributes: edgeMode and feBlend's mode.
#pragma once

#include "base/effect_values.hpp"

namespace dorlin {

// The mode a keyword names; false (the mode unchanged) for an unknown word.
bool read_edge_mode(const char* word, edge_mode& mode);
bool read_blend_mode(const char* word, blend_mode& mode);

} // namespace dorlin
