// `data:` references: the media type and the bytes of the payload, base64
// or percent-encoded text (as documents embed other documents).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dorlin {

struct data_uri {
    std::string media_type; // lower case, without parameters; may be empty
    std::vector<std::uint8_t> bytes;
};

// Whether the reference starts with the "data:" scheme (in any case).
bool is_data_uri(std::string_view text);

// Reads "data:[<type>][;<parameter>]*[;base64],<payload>". In a base64
// payload white space is skipped, as writers wrap long lines; any other
// character outside the base64 alphabet, padding in the middle, or a
// payload that does not end on a whole group fails. Any other payload is
// its characters, each "%" and two hexadecimal digits standing for that
// byte (a "%" without them fails). False (and `out` unspecified) on
// failure.
bool read_data_uri(std::string_view text, data_uri& out);

// The bytes of text in which "%" and two hexadecimal digits stand for that
// byte; false for a "%" without them.
bool decode_percents(std::string_view text, std::vector<std::uint8_t>& out);

// The bytes of base64 text, white space skipped; false for text that isn't
// base64.
bool decode_base64(std::string_view text, std::vector<std::uint8_t>& out);

} // namespace dorlin
