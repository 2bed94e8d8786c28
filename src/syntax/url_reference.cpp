#include "syntax/url_reference.hpp"

#include "syntax/closing_parenthesis.hpp"
#include "syntax/hex_digit.hpp"

#include <cctype>
#include <cstring>

namespace dorlin {

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

void append_utf8(std::string& out, unsigned long c)
{
    // No character is zero, a surrogate or past the last plane: such an
    // escape stands for the replacement character.
    if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Appends what the escape after a backslash at p[-1] stands for and
// returns the text after it. A backslash before a line end continues the
// text on the next line: it stands for nothing, as does one that ends
// quoted text.
const char* read_escape(const char* p, std::string& out)
{
    if (*p == '\0') return p;
    if (*p == '\n' || *p == '\f') return p + 1;
    if (*p == '\r') return p[1] == '\n' ? p + 2 : p + 1;
    if (hex_digit(*p) < 0) {
        out += *p;
        return p + 1;
    }
    unsigned long c = 0;
    for (int n = 0; n < 6 && hex_digit(*p) >= 0; ++n, ++p) c = c * 16 + unsigned(hex_digit(*p));
    append_utf8(out, c);
    if (p[0] == '\r' && p[1] == '\n') return p + 2;
    return is_space(*p) ? p + 1 : p;
}

} // namespace

const char* read_url_contents(const char* text, std::string& reference)
{
    reference.clear();
    const char* p = text;
    while (is_space(*p)) ++p;
    if (*p == '\'' || *p == '"') {
        const char quote = *p++;
        while (*p && *p != quote) {
            if (*p == '\\') p = read_escape(p + 1, reference);
            else reference += *p++;
        }
        if (*p == quote) ++p;
        while (is_space(*p)) ++p;
        if (*p == ')') return p;
        if (*p == '\0') return nullptr;
        // Something after the quotes: passed over to the parenthesis,
        // quoted text, escapes and parentheses opened there with it.
        reference.clear();
        return closing_parenthesis(p);
    }
    // Unquoted: to the first ")" that no backslash escapes, without the
    // white space before it (an escaped one stays).
    std::size_t kept = 0;
    while (*p && *p != ')') {
        if (*p == '\\' && !p[1]) {
            // Outside quotes a backslash that ends the text escapes the
            // end, which stands for the replacement character.
            append_utf8(reference, 0xFFFD);
            kept = reference.size();
            ++p;
        } else if (*p == '\\') {
            p = read_escape(p + 1, reference);
            kept = reference.size();
        } else {
            reference += *p;
            if (!is_space(*p++)) kept = reference.size();
        }
    }
    reference.resize(kept);
    return *p == ')' ? p : nullptr;
}

const char* read_url_reference(const char* text, std::string& reference)
{
    while (is_space(*text)) ++text;
    if (std::strncmp(text, "url(", 4) != 0) return nullptr;
    const char* close = read_url_contents(text + 4, reference);
    return close ? close + 1 : text + std::strlen(text);
}

} // namespace dorlin
