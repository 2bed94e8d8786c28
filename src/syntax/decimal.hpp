// Decimal numbers read with "." as the separator, whatever the process
// locale says: a plug-in shares its host's locale and must not depend on it.
//
// A decimal number is an optional sign, digits with an optional point (at
// least one digit on either side of it) and an optional exponent; an "e"
// not followed by exponent digits is not part of the number.
#pragma once

namespace dorlin {

// The end of the longest decimal number at the start of text; text itself
// when no number starts there.
const char* decimal_end(const char* text);

// Read the longest decimal number at the start of text and return its end.
// When none starts there, value is 0 and text itself is returned. A number
// too large for the type reads as an infinity, one too small as zero.
const char* read_decimal(const char* text, double& value);
const char* read_decimal(const char* text, float& value);

} // namespace dorlin
