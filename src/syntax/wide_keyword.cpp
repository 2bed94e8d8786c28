/*
 * Matches a whole value against three CSS keywords: characters the spelling lets stand around the
 * word are trimmed from both ends, and the rest is compared with a table. The spelling also
 * decides whether capitals match.
 */
#include "syntax/wide_keyword.hpp"

#include <cctype>
#include <cstring>

namespace dorlin {

namespace {

bool is_around(char c, keyword_spelling spelling)
{
    switch (spelling) {
    case keyword_spelling::css:
    case keyword_spelling::lower_case: return std::isspace(static_cast<unsigned char>(c)) != 0;
    case keyword_spelling::spaced_lower_case: return c == ' ';
    case keyword_spelling::bare: return false;
    }
    return false;
}

// The letter in lower case, for ASCII letters alone: a keyword's case
// never depends on the locale.
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Only the text is folded, so `word` must be lower case already. Comparing lengths first keeps
// `word[i]` in bounds and rejects "inherited".
bool spells(const char* begin, std::size_t length, const char* word, bool any_case)
{
    if (length != std::strlen(word)) return false;
    for (std::size_t i = 0; i < length; ++i)
        if ((any_case ? ascii_lower(begin[i]) : begin[i]) != word[i]) return false;
    return true;
}

struct named_keyword {
    const char* word;
    wide_keyword keyword;
};

constexpr named_keyword keywords[] = {
    {"inherit", wide_keyword::inherit},
    {"initial", wide_keyword::initial},
    {"unset", wide_keyword::unset},
};

} // namespace

wide_keyword read_wide_keyword(const char* text, keyword_spelling spelling)
{
    while (is_around(*text, spelling)) ++text;
    // Blank text leaves length 0 and matches nothing. "Unset" plus a tab trims to 5 characters and
    // matches under css; spaced_lower_case keeps the tab, so 6 characters match nothing.
    std::size_t length = std::strlen(text);
    while (length > 0 && is_around(text[length - 1], spelling)) --length;
    for (const named_keyword& k : keywords)
        if (spells(text, length, k.word, spelling == keyword_spelling::css)) return k.keyword;
    return wide_keyword::none;
}

} // namespace dorlin
