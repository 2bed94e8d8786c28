// The capital of a lower-case letter, for small capitals made from a face's
// capitals: Unicode's simple upper-case mapping, as the C library's UTF-8
// locale holds it (the locale the host runs in plays no part).
#pragma once

#include <cstdint>

namespace dorlin {

// The letter's capital, or the code itself when it has none (capitals,
// digits, marks, and letters whose capital is more than one character).
std::uint32_t upper_case(std::uint32_t code);
// Whether the code is a capital letter: one with a lower case of its own.
bool is_capital(std::uint32_t code);

} // namespace dorlin
