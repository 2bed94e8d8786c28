// The colour keywords: every name with its opaque RGB value, in fixed-size
// rows sorted by name.
#pragma once

#include <cstddef>
#include <span>

namespace dorlin {

struct color_keyword {
    static constexpr std::size_t name_max = 21; // characters, without the NUL
    char name[name_max + 1];                    // null-padded
    unsigned char r, g, b, a;
};

constexpr std::size_t color_keyword_count = 147;

std::span<const color_keyword> color_keywords();

// The row of the keyword spelled exactly `name`; null when there is none.
const color_keyword* find_color_keyword(const char* name);

} // namespace dorlin
