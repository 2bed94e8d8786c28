/*
 * Scans the text once, tracking nesting depth and the open quote character.
 */
#include "syntax/closing_parenthesis.hpp"

namespace dorlin {

const char* closing_parenthesis(const char* p)
{
    // The parenthesis before p is already open: "a(b))" goes 2, 1, 0.
    int depth = 1;
    char quote = 0;
    for (; *p; ++p) {
        if (*p == '\\') {
            // After a trailing backslash, the loop's own ++p would step past the terminator.
            if (!*++p) break;
        } else if (quote) {
            if (*p == quote) quote = 0;
        } else if (*p == '"' || *p == '\'') {
            quote = *p;
        } else if (*p == '(') {
            ++depth;
        } else if (*p == ')' && --depth == 0) {
            return p;
        }
    }
    return nullptr;
}

} // namespace dorlin
