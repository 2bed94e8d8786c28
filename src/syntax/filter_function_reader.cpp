/*
 * Parses a filter value into a list of entries and tells such a list from a plain element name.
 * read_filter_list walks the text entry by entry: it looks up the function name, finds the closing
 * parenthesis and passes the trimmed arguments to read_arguments, which picks a reader by kind.
 * One bad entry makes the whole list fail. read_filter_value runs that parser first and examines
 * the raw text only when it fails. Both fill a local list and move it out on success, so the
 * caller's list is never half written.
 */
#include "syntax/filter_function_reader.hpp"

#include "base/exception.hpp"
#include "syntax/angle_reader.hpp"
#include "syntax/closing_parenthesis.hpp"
#include "syntax/color_reader.hpp"
#include "syntax/decimal.hpp"
#include "syntax/url_reference.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string trimmed(const char* begin, const char* end)
{
    while (begin < end && is_space(*begin)) ++begin;
    while (end > begin && is_space(end[-1])) --end;
    return std::string(begin, end);
}

struct function_name {
    const char* name;
    filter_function_kind kind;
};

constexpr function_name function_names[] = {
    {"blur", filter_function_kind::blur},           {"brightness", filter_function_kind::brightness},
    {"contrast", filter_function_kind::contrast},   {"drop-shadow", filter_function_kind::drop_shadow},
    {"grayscale", filter_function_kind::grayscale}, {"hue-rotate", filter_function_kind::hue_rotate},
    {"invert", filter_function_kind::invert},       {"opacity", filter_function_kind::opacity},
    {"saturate", filter_function_kind::saturate},   {"sepia", filter_function_kind::sepia},
    {"url", filter_function_kind::reference},
};

// Names and units are read in any letter case.
std::string lower_case(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

bool kind_named(const std::string& name, filter_function_kind& kind)
{
    const std::string lower = lower_case(name);
    for (const function_name& f : function_names) {
        if (lower != f.name) continue;
        kind = f.kind;
        return true;
    }
    return false;
}

bool is_quote_or_escape(char c) { return c == '"' || c == '\'' || c == '\\'; }

// The arguments split at white space outside parentheses.
std::vector<std::string> argument_tokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::string token;
    // Depth keeps a colour function whole: "2px 3px rgb(0 0 0)" gives three tokens, not five.
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (depth == 0 && is_space(c)) {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty()) tokens.push_back(token);
    return tokens;
}

// A number with a length unit or none; a percentage is no length here.
bool read_length(const std::string& token, const length_basis& basis, double& value)
{
    return read_css_length(token.c_str(), basis, value);
}

// A colour function's amount: 1 when not given, never negative.
bool read_amount(const std::string& text, double ceiling, double& amount)
{
    if (text.empty()) {
        amount = 1.0;
        return true;
    }
    // The finite test refuses infinities and NaN, which the comparison with zero alone would let
    // through.
    if (!read_number_or_percentage(text.c_str(), amount) || !std::isfinite(amount) || amount < 0.0) return false;
    // Too large an amount is cut, not refused: with a ceiling of 1, an amount of 2.5 becomes 1.
    amount = std::min(amount, ceiling);
    return true;
}

bool read_hue_angle(const std::string& text, double& degrees)
{
    degrees = 0.0;
    if (text.empty()) return true;
    const std::string lower = lower_case(text);
    const char* p = lower.c_str();
    double number = 0.0;
    const char* end = read_decimal(p, number);
    // A bare number is an angle only when it is zero.
    if (end != p && *end == '\0' && number != 0.0) return false;
    return read_angle(p, degrees) && std::isfinite(degrees);
}

bool read_colour(const std::string& token, filter_function& f)
{
    // Tested before parse_color, which has no such keyword and would raise an error. The colour
    // itself stays unset here; the flag tells the user of the entry to take the element's own.
    if (is_current_color(token.c_str())) {
        f.current_colour = true;
        return true;
    }
    try {
        f.colour = parse_color(token.c_str());
    } catch (const document_error&) {
        return false;
    }
    f.current_colour = false;
    return true;
}

// Two or three lengths, the colour before or after them.
bool read_shadow(const std::string& text, const length_basis& basis, filter_function& f)
{
    std::vector<std::string> tokens = argument_tokens(text);
    double value = 0.0;
    // Whatever doesn't read as a length at either end is tried as the colour. In "red 2px 3px" the
    // first token is taken off, in "2px 3px red" the last. Only one end is tried, so with a colour
    // at both ends the second one fails as a length below.
    if (!tokens.empty() && !read_length(tokens.front(), basis, value)) {
        if (!read_colour(tokens.front(), f)) return false;
        tokens.erase(tokens.begin());
    } else if (!tokens.empty() && !read_length(tokens.back(), basis, value)) {
        if (!read_colour(tokens.back(), f)) return false;
        tokens.pop_back();
    }
    // The offsets are required and the blur is optional, staying 0 when only two lengths are left.
    if (tokens.size() < 2 || tokens.size() > 3) return false;
    double lengths[3] = {0.0, 0.0, 0.0};
    for (std::size_t k = 0; k < tokens.size(); ++k)
        if (!read_length(tokens[k], basis, lengths[k])) return false;
    // Offsets may be negative, a blur may not.
    if (lengths[2] < 0.0) return false;
    f.dx = lengths[0];
    f.dy = lengths[1];
    f.blur = lengths[2];
    return true;
}

bool read_arguments(filter_function& f, const std::string& text, const length_basis& basis)
{
    switch (f.kind) {
    case filter_function_kind::reference: return true;
    case filter_function_kind::blur:
        // An empty blur() is valid and keeps the entry's default amount of 0.
        if (text.empty()) return true;
        return read_length(text, basis, f.amount) && f.amount >= 0.0;
    case filter_function_kind::drop_shadow: return read_shadow(text, basis, f);
    case filter_function_kind::hue_rotate: return read_hue_angle(text, f.amount);
    case filter_function_kind::grayscale:
    case filter_function_kind::invert:
    case filter_function_kind::opacity:
    case filter_function_kind::sepia: return read_amount(text, 1.0, f.amount);
    case filter_function_kind::brightness:
    case filter_function_kind::contrast:
    // These amounts may exceed 1, so the ceiling is one that no finite amount reaches.
    case filter_function_kind::saturate: return read_amount(text, HUGE_VAL, f.amount);
    }
    return false;
}

} // namespace

bool read_filter_list(const char* text, const length_basis& basis, std::vector<filter_function>& list)
{
    std::vector<filter_function> read;
    const char* p = text;
    for (;;) {
        while (is_space(*p)) ++p;
        if (!*p) break;
        const char* name_end = p;
        while (std::isalpha(static_cast<unsigned char>(*name_end)) || *name_end == '-') ++name_end;
        filter_function f;
        // The parenthesis must follow the name directly. "none" fails here because its name ends
        // at the NUL, and so does "blur (2px)" because of the blank.
        if (name_end == p || *name_end != '(' || !kind_named(std::string(p, name_end), f.kind)) return false;
        // A url's name in any letter case, as for the functions.
        const bool reference = f.kind == filter_function_kind::reference;
        const char* close = reference ? read_url_contents(name_end + 1, f.reference) : closing_parenthesis(name_end + 1);
        if (!close) return false;
        // No function but url takes a string, and no number, unit or colour
        // here is read with escapes: arguments holding a quote or a
        // backslash are unreadable, not read as if it weren't there.
        if (!reference && std::find_if(name_end + 1, close, is_quote_or_escape) != close) return false;
        // A url needs a non-empty reference and skips read_arguments; the other kinds have their
        // arguments checked there.
        if (reference ? f.reference.empty() : !read_arguments(f, trimmed(name_end + 1, close), basis)) return false;
        // Tested before the push, so 256 entries pass and a 257th fails the whole list.
        if (read.size() == max_filter_entries) return false;
        read.push_back(std::move(f));
        p = close + 1;
    }
    // Empty or blank text reaches this point without an error, yet counts as no list.
    if (read.empty()) return false;
    list = std::move(read);
    return true;
}

filter_value read_filter_value(const char* text, const length_basis& basis, std::vector<filter_function>& list)
{
    std::vector<filter_function> read;
    if (!read_filter_list(text, basis, read)) {
        const char* open = std::strchr(text, '(');
        const char* url = std::strstr(text, "url(");
        // A failed text still counts as a name when it has no parenthesis, or when its only
        // opening one belongs to "url(". So "none" and "url(#a) none" are names, while "url(#a)
        // blur(x)" has a second parenthesis and is unreadable.
        const bool named = !open || (url && url + 3 == open && !std::strchr(open + 1, '('));
        return named ? filter_value::name : filter_value::unreadable;
    }
    // A lone url() parses as a list of one but is reported as a name, with the caller's list left
    // untouched.
    if (read.size() == 1 && read[0].kind == filter_function_kind::reference) return filter_value::name;
    list = std::move(read);
    return filter_value::list;
}

} // namespace dorlin
