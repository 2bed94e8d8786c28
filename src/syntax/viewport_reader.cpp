#include "syntax/viewport_reader.hpp"

#include "syntax/decimal.hpp"

#include <cstring>

namespace dorlin {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* skip_spaces(const char* p)
{
    while (is_space(*p)) ++p;
    return p;
}

// The separator between two numbers: white space with at most one comma.
const char* skip_separator(const char* p)
{
    p = skip_spaces(p);
    if (*p == ',') p = skip_spaces(p + 1);
    return p;
}

// The next word of the text, into `word` (at most 15 characters); the end
// of it.
const char* next_word(const char* p, char (&word)[16])
{
    p = skip_spaces(p);
    std::size_t n = 0;
    while (*p && !is_space(*p)) {
        if (n + 1 < sizeof word) word[n++] = *p;
        ++p;
    }
    word[n] = 0;
    return p;
}

bool read_place(const char* text, aspect_ratio::place& place)
{
    if (std::strncmp(text, "Min", 3) == 0) place = aspect_ratio::place::min;
    else if (std::strncmp(text, "Mid", 3) == 0) place = aspect_ratio::place::mid;
    else if (std::strncmp(text, "Max", 3) == 0) place = aspect_ratio::place::max;
    else return false;
    return true;
}

// "xMinYMid" and the like, or "none".
bool read_align(const char* word, aspect_ratio& aspect)
{
    if (std::strcmp(word, "none") == 0) {
        aspect.stretch = true;
        return true;
    }
    if (std::strlen(word) != 8 || word[0] != 'x' || word[4] != 'Y') return false;
    return read_place(word + 1, aspect.x) && read_place(word + 5, aspect.y);
}

} // namespace

bool read_view_box(const char* text, view_box& box)
{
    double numbers[4];
    const char* p = skip_spaces(text);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) p = skip_separator(p);
        const char* end = read_decimal(p, numbers[i]);
        if (end == p) return false;
        p = end;
    }
    if (*skip_spaces(p) != 0) return false;
    box = {numbers[0], numbers[1], numbers[2], numbers[3]};
    return true;
}

aspect_ratio read_aspect_ratio(const char* text)
{
    aspect_ratio aspect;
    char word[16];
    const char* p = next_word(text, word);
    if (std::strcmp(word, "defer") == 0) p = next_word(p, word);
    if (!read_align(word, aspect)) return {};
    p = next_word(p, word);
    if (std::strcmp(word, "slice") == 0) aspect.slice = true;
    else if (word[0] != 0 && std::strcmp(word, "meet") != 0) return {};
    if (*skip_spaces(p) != 0) return {};
    return aspect;
}

} // namespace dorlin
