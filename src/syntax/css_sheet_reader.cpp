/*
 * Reads a style sheet in two stages: without_comments makes a cleaned copy, then read_css_sheet
 * walks that copy, finding each block's braces and passing the text before and inside them to the
 * selector and declaration readers. The brace and semicolon searches step over quoted strings.
 * They rely on the first stage having cut the text at a string that never closes, so the cleaning
 * must come first.
 */
#include "syntax/css_sheet_reader.hpp"

#include "syntax/style_reader.hpp"

#include <cctype>

namespace dorlin {

namespace {

// The cast matters: isspace is undefined for negative values, which bytes above 127 are where char
// is signed.
bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// The sheet without comments, cut where a comment or string never ends.
std::string without_comments(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            std::size_t close = text.find("*/", i + 2);
            if (close == text.npos) return out;
            out += ' ';
            i = close + 2;
        } else if (c == '"' || c == '\'') {
            std::size_t close = text.find(c, i + 1);
            if (close == text.npos) return out;
            out.append(text.substr(i, close + 1 - i));
            i = close + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Past a quoted string starting at i (strings are known to close).
std::size_t after_string(std::string_view s, std::size_t i) { return s.find(s[i], i + 1) + 1; }

// The position of the first of `stops` outside strings, or npos.
std::size_t find_outside_strings(std::string_view s, std::size_t from, std::string_view stops)
{
    // `from` must lie outside a string, or a closing quote would be taken for an opening one.
    for (std::size_t i = from; i < s.size();) {
        if (s[i] == '"' || s[i] == '\'') {
            i = after_string(s, i);
        } else if (stops.find(s[i]) != stops.npos) {
            return i;
        } else {
            ++i;
        }
    }
    return s.npos;
}

// The position of the "}" closing the block opened at `open`, or npos.
std::size_t block_end(std::string_view s, std::size_t open)
{
    // `open` must be at a "{", which brings the depth to 1. In "{a{b}c}" the depth runs 1, 2, 1, 0
    // and the result is 6.
    int depth = 0;
    for (std::size_t i = open; i < s.size();) {
        i = find_outside_strings(s, i, "{}");
        if (i == s.npos) return s.npos;
        depth += s[i] == '{' ? 1 : -1;
        if (depth == 0) return i;
        ++i;
    }
    return s.npos;
}

} // namespace

bool css_take_important(std::string_view& value)
{
    // The last "!" is the one tested, and the value stays untouched unless "important" follows it.
    // "red ! IMPORTANT" becomes "red".
    std::size_t bang = value.rfind('!');
    if (bang == value.npos) return false;
    std::string_view marker = trimmed(value.substr(bang + 1));
    if (marker.size() != 9) return false;
    for (std::size_t i = 0; i < 9; ++i)
        if (std::tolower(static_cast<unsigned char>(marker[i])) != "important"[i]) return false;
    value = trimmed(value.substr(0, bang));
    return true;
}

std::vector<css_declaration> read_css_declarations(std::string_view text)
{
    std::vector<css_declaration> out;
    std::size_t start = 0;
    // The last item sets start to size + 1, which ends the loop; the <= gives an empty text one
    // harmless pass.
    while (start <= text.size()) {
        std::size_t end = find_outside_strings(text, start, ";");
        if (end == text.npos) end = text.size();
        std::string_view item = text.substr(start, end - start);
        // The first colon separates name from value, so later ones, as in "a: url(x:y)", stay in
        // the value.
        std::size_t colon = item.find(':');
        if (colon != item.npos) {
            std::string_view name = trimmed(item.substr(0, colon));
            std::string_view value = trimmed(item.substr(colon + 1));
            css_declaration d;
            // The marker comes off before the length check, so it does not count towards the
            // value's limit.
            d.important = css_take_important(value);
            // The same bounds as in the style attribute, by the same check.
            char name_buffer[style_reader::name_max + 1];
            char value_buffer[style_reader::value_max + 1];
            // name_buffer is not read afterwards; this call is here for its bound check. An
            // exception from it passes through read_css_sheet, so no rules are returned.
            copy_bounded(name.data(), name.data() + name.size(), name_buffer, style_reader::name_max);
            copy_bounded(value.data(), value.data() + value.size(), value_buffer, style_reader::value_max);
            for (char c : name) d.name += char(std::tolower(static_cast<unsigned char>(c)));
            d.value = value_buffer;
            if (!d.name.empty()) out.push_back(std::move(d));
        }
        start = end + 1;
    }
    return out;
}

std::vector<css_rule> read_css_sheet(std::string_view sheet)
{
    // The views below point into this local copy, so it must stay alive and unchanged through the
    // loop. The rules hold strings of their own.
    const std::string text = without_comments(sheet);
    const std::string_view s = text;
    std::vector<css_rule> rules;
    std::size_t i = 0;
    for (;;) {
        while (i < s.size() && is_blank(s[i])) ++i;
        if (i >= s.size()) break;
        // Markup comment delimiters are allowed around a sheet.
        if (s.compare(i, 4, "<!--") == 0) {
            i += 4;
            continue;
        }
        if (s.compare(i, 3, "-->") == 0) {
            i += 3;
            continue;
        }
        // An at-rule may end at a ";" or open a block, so both stop the search. For an ordinary
        // rule a ";" stays in the selector text.
        std::size_t stop = find_outside_strings(s, i, s[i] == '@' ? ";{}" : "{}");
        if (stop == s.npos || s[stop] == '}') break; // unbalanced: the rest is skipped
        if (s[stop] == ';') {                         // a statement at-rule
            i = stop + 1;
            continue;
        }
        // Nested blocks are matched too, so an at-rule such as "@media x { a {} }" is skipped
        // whole.
        std::size_t close = block_end(s, stop);
        if (close == s.npos) break;
        if (s[i] != '@') {
            css_rule rule;
            // A refused selector list drops just this rule; reading goes on after its block.
            if (read_css_selector_list(trimmed(s.substr(i, stop - i)), rule.selectors)) {
                rule.declarations = read_css_declarations(s.substr(stop + 1, close - stop - 1));
                rules.push_back(std::move(rule));
            }
        }
        i = close + 1;
    }
    return rules;
}

} // namespace dorlin
