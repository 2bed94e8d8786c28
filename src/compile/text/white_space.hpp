// White space of a text, handled across all its spans at once. Where a span
// keeps the default handling, line feeds (and carriage returns) are removed,
// tabs become spaces, a space that follows another such space is removed,
// and such spaces at the start and the end of the whole text are removed.
// Where a span says xml:space="preserve", each line feed, carriage return
// and tab becomes a space and every space stays.
#pragma once

#include <cstdint>
#include <vector>

namespace dorlin {

struct spaced_character {
    std::uint32_t code;
    bool preserve; // the span's xml:space is "preserve"
    bool kept = true;
};

// Rewrites codes and clears `kept` on the characters the handling removes.
void apply_white_space(std::vector<spaced_character>& text);

} // namespace dorlin
