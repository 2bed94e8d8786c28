/*
 * Decodes the one character at the start of a byte range; a sequence that does not decode counts
 * as one byte, with valid false and code untouched, so a caller can step on by the result.
 */
#include "syntax/utf8_decoder.hpp"

namespace dorlin {

namespace {

bool continuation(unsigned char b) { return (b & 0xC0u) == 0x80u; }

} // namespace

std::size_t decode_utf8(const unsigned char* text, std::size_t length, std::uint32_t& code, bool& valid)
{
    valid = false;
    if (length == 0) return 0;
    const unsigned lead = text[0];
    std::size_t tail = 0;
    std::uint32_t value = 0;
    if (lead < 0x80u) {
        code = lead;
        valid = true;
        return 1;
    }
    if (lead < 0xC0u) return 1; // a continuation byte cannot start a sequence
    if (lead < 0xE0u) {
        tail = 1;
        value = lead & 0x1Fu;
    } else if (lead < 0xF0u) {
        tail = 2;
        value = lead & 0x0Fu;
    } else if (lead < 0xF8u) {
        tail = 3;
        value = lead & 0x07u;
    } else {
        return 1;
    }
    if (length < tail + 1) return 1;
    // For E2 82 AC the lead leaves 0x2, and the two tail bytes make it 0x82 and then 0x20AC.
    for (std::size_t i = 1; i <= tail; ++i) {
        if (!continuation(text[i])) return 1;
        value = (value << 6) | (text[i] & 0x3Fu);
    }
    code = value;
    valid = true;
    return tail + 1;
}

} // namespace dorlin
