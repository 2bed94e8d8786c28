/*
 * Turns two attribute texts into values by moving one pointer forward through each. The helpers
 * step it past white space or a matched word, and a mismatch leaves it in place so the next
 * alternative can try. Values gather in locals, so a text that fails late leaves no half-read
 * result.
 */
#include "syntax/viewport_reader.hpp"

#include "syntax/decimal.hpp"

#include <cctype>
#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

const char* skip_space(const char* p)
{
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    return p;
}

bool word_at(const char*& p, const char* word)
{
    const std::size_t n = std::strlen(word);
    if (std::strncmp(p, word, n) != 0) return false;
    p += n;
    return true;
}

bool read_align(const char*& p, box_align& align)
{
    if (word_at(p, "Min")) align = box_align::min;
    else if (word_at(p, "Mid")) align = box_align::mid;
    else if (word_at(p, "Max")) align = box_align::max;
    else return false;
    return true;
}

} // namespace

bool parse_view_box(const char* text, view_box& box)
{
    double n[4];
    const char* p = skip_space(text);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            p = skip_space(p);
            // At most one comma is taken here, and none before the first number.
            if (*p == ',') p = skip_space(p + 1);
        }
        const char* end = read_decimal(p, n[i]);
        if (end == p || !std::isfinite(n[i])) return false;
        p = end;
    }
    if (*skip_space(p) != '\0') return false;
    box = view_box{n[0], n[1], n[2], n[3]};
    return true;
}

aspect_ratio parse_aspect_ratio(const char* text)
{
    const aspect_ratio fallback;
    aspect_ratio r;
    const char* p = skip_space(text);
    if (word_at(p, "defer")) p = skip_space(p);
    if (word_at(p, "none")) {
        r.none = true;
    } else {
        if (!word_at(p, "x") || !read_align(p, r.x) || !word_at(p, "Y") || !read_align(p, r.y)) return fallback;
    }
    p = skip_space(p);
    // The text may stop after the alignment, which means meet; a word other than these two gives
    // the fallback.
    if (word_at(p, "slice")) r.slice = true;
    else if (!word_at(p, "meet") && *p != '\0') return fallback;
    return *skip_space(p) == '\0' ? r : fallback;
}

} // namespace dorlin
