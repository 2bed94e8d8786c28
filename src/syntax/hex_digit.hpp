// The value of a hexadecimal digit, in either letter case, whatever the
// process locale says; -1 for any other character.
#pragma once

namespace dorlin {

constexpr int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace dorlin
