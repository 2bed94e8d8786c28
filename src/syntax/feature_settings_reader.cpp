/*
 * Parses a font feature list in one forward pass and builds a normalised key beside it. Every
 * entry goes through the same steps: quoted tag, optional value, then a comma or the end of the
 * text. Features and key grow in local variables and are handed over together at the end, which is
 * what leaves the caller's objects alone on failure.
 */
#include "syntax/feature_settings_reader.hpp"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace dorlin {

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

const char* skip_spaces(const char* p)
{
    while (is_space(*p)) ++p;
    return p;
}

// A word of letters at p, compared without regard to case as CSS keywords
// are; p moves past it when it matches.
bool take_keyword(const char*& p, const char* word)
{
    const std::size_t n = std::strlen(word);
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(p[i])) != word[i]) return false;
    // The word must end here, so "on" isn't taken from the front of "once" or "on-x".
    if (std::isalnum(static_cast<unsigned char>(p[n])) || p[n] == '-') return false;
    p += n;
    return true;
}

// Larger values name no alternate any font has; they are held here so the
// number can't wrap.
constexpr unsigned long largest_value = 0xFFFFu;

} // namespace

bool read_feature_settings(const char* text, std::vector<font_feature>& features, std::string& key)
{
    const char* p = skip_spaces(text);
    if (take_keyword(p, "normal")) {
        if (*skip_spaces(p) != '\0') return false;
        features.clear();
        key = "normal";
        return true;
    }
    std::vector<font_feature> read;
    std::string written;
    for (;;) {
        p = skip_spaces(p);
        const char quote = *p;
        if (quote != '"' && quote != '\'') return false;
        char tag[4];
        for (int i = 0; i < 4; ++i) {
            const char c = p[1 + i];
            // This also stops at the terminating NUL, so a short tag fails before anything after
            // the text is read.
            if (c < 0x20 || c > 0x7E || c == quote) return false;
            tag[i] = c;
        }
        if (p[5] != quote) return false;
        p = skip_spaces(p + 6);
        font_feature f;
        f.tag = font_feature::make_tag(tag[0], tag[1], tag[2], tag[3]);
        if (take_keyword(p, "on")) {
            f.value = 1;
        } else if (take_keyword(p, "off")) {
            f.value = 0;
        } else if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '+') {
            if (*p == '+') ++p;
            if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
            unsigned long value = 0;
            for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
                value = value * 10 + unsigned(*p - '0');
                // Holding the value at every digit keeps the next multiplication small: 70000
                // becomes 65535, and further digits leave it there.
                if (value > largest_value) value = largest_value;
            }
            f.value = std::uint32_t(value);
        } else if (*p != ',' && *p != '\0') {
            return false;
        }
        if (read.size() == feature_settings_capacity) return false;
        read.push_back(f);
        char item[32];
        // The tag has no terminating NUL, hence the precision of 4. Entries always get double
        // quotes and one space, so 'kern' off and "kern" 0 both become "kern" 0.
        std::snprintf(item, sizeof item, "%s\"%.4s\" %u", written.empty() ? "" : ",", tag, unsigned(f.value));
        written += item;
        p = skip_spaces(p);
        if (*p == '\0') break;
        if (*p != ',') return false;
        // After a comma the loop expects another tag, so a trailing comma fails at the quote test.
        ++p;
    }
    features = std::move(read);
    key = std::move(written);
    return true;
}

} // namespace dorlin
