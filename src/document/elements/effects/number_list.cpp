/*
 * Parses an attribute text into numbers, front to back in one pass.
 */
#include "document/elements/effects/number_list.hpp"

#include "syntax/decimal.hpp"

namespace dorlin {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* skip_blanks(const char* p)
{
    while (blank(*p)) ++p;
    return p;
}

} // namespace

bool read_number_list(const char* text, std::vector<double>& numbers, std::size_t limit)
{
    numbers.clear();
    const char* p = skip_blanks(text);
    while (*p) {
        double v = 0;
        const char* end = read_decimal(p, v);
        // No progress means no number stands here, as at the second comma of "1,,2".
        if (end == p) return false;
        // Checked before the push: with limit 2 a third number fails and two stay.
        if (numbers.size() == limit) return false;
        numbers.push_back(v);
        p = skip_blanks(end);
        if (*p == ',') p = skip_blanks(p + 1);
    }
    // Blank text also succeeds, with an empty list, so callers test for that.
    return true;
}

} // namespace dorlin
