// Code points from UTF-8 bytes. A byte that starts no complete sequence
// (a stray continuation byte, a lead byte without its continuation bytes)
// is skipped on its own, so decoding always moves on.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dorlin {

// Decodes the code point at `text`, `length` bytes available, and returns
// the number of bytes it took (at least 1 when length > 0). `code` is set
// only when the sequence is whole; otherwise the return is 1 and `valid`
// false.
std::size_t decode_utf8(const unsigned char* text, std::size_t length, std::uint32_t& code, bool& valid);

} // namespace dorlin
