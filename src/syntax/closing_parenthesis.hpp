// Where a parenthesised part of CSS text ends, read as CSS reads it: a
// parenthesis opened inside closes there first, quoted text holds no
// parenthesis, and a backslash escapes the character after it, quoted or
// not, so that "\)" closes nothing.
#pragma once

namespace dorlin {

// The parenthesis that closes the one just before `p`; null when the text
// ends first.
const char* closing_parenthesis(const char* p);

} // namespace dorlin
