// The bidirectional order of a run of text: the embedding level of every
// character as the Unicode bidirectional algorithm resolves it (odd levels
// run right to left), and the visual order of runs of one level each.
#pragma once

#include <cstdint>
#include <vector>

namespace dorlin {

// Levels of text[0, length) in a paragraph that runs right to left when
// `right_to_left`, else left to right.
std::vector<std::uint8_t> bidi_levels(const std::uint32_t* text, unsigned length, bool right_to_left);

// The order, left to right on the line, of runs given by their levels in
// logical order: from the highest level down to the lowest odd one, every
// stretch of runs at that level or above is reversed.
std::vector<unsigned> visual_run_order(const std::vector<std::uint8_t>& run_levels);

} // namespace dorlin
