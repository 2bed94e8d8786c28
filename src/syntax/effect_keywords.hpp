// The keywords of effect attributes: edgeMode and feBlend's mode, and of
// the compositing properties mix-blend-mode and isolation.
#pragma once

#include "base/effect_values.hpp"

namespace dorlin {

// The mode a keyword names; false (the mode unchanged) for an unknown word.
bool read_edge_mode(const char* word, edge_mode& mode);
bool read_blend_mode(const char* word, blend_mode& mode);

// Reads "mix-blend-mode" or "isolation" into `compositing`. Their keywords
// are CSS ones, in any case; false (nothing changed) for another property
// or a value that is none of them.
bool read_group_keyword(const char* property, const char* value, group_compositing& compositing);

} // namespace dorlin
