// One OpenType feature a text asks its face for: the feature's four-letter
// tag and its value (0 off, 1 on, a higher number the alternate to take).
#pragma once

#include <cstdint>

namespace dorlin {

struct font_feature {
    using tag_type = std::uint32_t;
    tag_type tag = 0;
    std::uint32_t value = 1;

    // The tag of four characters, first in the high byte, as fonts store it.
    static constexpr tag_type make_tag(char a, char b, char c, char d)
    {
        return std::uint32_t(std::uint8_t(a)) << 24 | std::uint32_t(std::uint8_t(b)) << 16 |
               std::uint32_t(std::uint8_t(c)) << 8 | std::uint32_t(std::uint8_t(d));
    }
    bool operator==(const font_feature&) const = default;
};

} // namespace dorlin
