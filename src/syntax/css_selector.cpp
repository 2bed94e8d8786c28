/*
 * Turns selector text into compounds, refusing it at the first part that has no representation.
 * The list reader cuts at commas and hands each member to read_css_selector, which alternates
 * between read_compound and the combinator that follows. The readers below it share one
 * selector_scanner by reference, so each starts at the character where the last one stopped. A
 * false from a nested reader goes straight up, and the output may then be partly filled.
 */
#include "syntax/css_selector.hpp"

namespace dorlin {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool is_name_char(char c)
{
    // Plain char may be signed, so the test for bytes from 0x80 up, which lets UTF-8 names
    // through, needs the unsigned value.
    unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           u >= 0x80;
}

// Holds a view, so the text must outlive the scanner. At the end peek() gives '\0', which is no
// name character and matches no case in the readers, so they need no separate end test there.
// step() checks nothing: call it only once a character is known to be there.
class selector_scanner {
public:
    explicit selector_scanner(std::string_view text) : text_(text) {}

    bool at_end() const { return pos_ >= text_.size(); }
    char peek() const { return at_end() ? '\0' : text_[pos_]; }
    void step() { ++pos_; }
    bool skip_blanks()
    {
        std::size_t start = pos_;
        while (!at_end() && is_blank(text_[pos_])) ++pos_;
        return pos_ != start;
    }
    std::string name()
    {
        std::size_t start = pos_;
        while (!at_end() && is_name_char(text_[pos_])) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }
    // An identifier or a quoted string; false for an unterminated string.
    bool value(std::string& out)
    {
        char quote = peek();
        if (quote != '"' && quote != '\'') {
            out = name();
            return !out.empty();
        }
        step();
        std::size_t start = pos_;
        while (!at_end() && text_[pos_] != quote) {
            if (text_[pos_] == '\\') return false;
            ++pos_;
        }
        if (at_end()) return false;
        out = std::string(text_.substr(start, pos_ - start));
        step();
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool read_attribute_condition(selector_scanner& s, css_attribute_condition& out)
{
    s.skip_blanks();
    out.name = s.name();
    if (out.name.empty()) return false;
    s.skip_blanks();
    char c = s.peek();
    if (c == ']') {
        s.step();
        out.test = css_attribute_test::present;
        return true;
    }
    if (c == '=') {
        out.test = css_attribute_test::equals;
    } else {
        // In "[a~=b]" the '~' picks the test here, and the '=' after it is still required below.
        switch (c) {
        case '~': out.test = css_attribute_test::word; break;
        case '^': out.test = css_attribute_test::prefix; break;
        case '$': out.test = css_attribute_test::suffix; break;
        case '*': out.test = css_attribute_test::contains; break;
        default: return false; // "|=" and anything else
        }
        s.step();
        if (s.peek() != '=') return false;
    }
    s.step();
    s.skip_blanks();
    // A quoted empty value passes, but an unquoted one fails, as value() then wants at least one
    // name character.
    if (!s.value(out.value)) return false;
    s.skip_blanks();
    if (s.peek() != ']') return false; // case flags and the like
    s.step();
    return true;
}

// Reads simple selectors up to a blank, a combinator or the end.
bool read_compound(selector_scanner& s, css_compound& out)
{
    bool any = false;
    if (s.peek() == '*') {
        s.step();
        any = true;
    } else if (is_name_char(s.peek())) {
        out.tag = s.name();
        any = true;
    }
    for (;;) {
        char c = s.peek();
        if (c == '#' || c == '.') {
            s.step();
            std::string n = s.name();
            if (n.empty()) return false;
            (c == '#' ? out.ids : out.classes).push_back(std::move(n));
        } else if (c == '[') {
            s.step();
            css_attribute_condition condition;
            if (!read_attribute_condition(s, condition)) return false;
            out.attributes.push_back(std::move(condition));
        } else if (c == ':') {
            s.step();
            // In "::before" the second colon leaves an empty name here, so pseudo-elements are
            // refused by the same test.
            if (s.name() != "first-child") return false;
            out.first_child = true;
        } else {
            break;
        }
        any = true;
    }
    // False when nothing was read, which refuses "a > > b" at the second '>'.
    return any;
}

} // namespace

css_specificity css_selector::specificity() const
{
    // "ul > li.a:first-child" gives ids 0, classes 2 and types 2. A "*" leaves the tag empty and
    // so adds nothing.
    css_specificity s;
    for (const css_compound& c : compounds) {
        s.ids += int(c.ids.size());
        s.classes += int(c.classes.size() + c.attributes.size()) + (c.first_child ? 1 : 0);
        s.types += c.tag.empty() ? 0 : 1;
    }
    return s;
}

bool read_css_selector(std::string_view text, css_selector& out)
{
    out.compounds.clear();
    selector_scanner s(text);
    s.skip_blanks();
    css_combinator joining = css_combinator::none;
    while (!s.at_end()) {
        css_compound compound;
        compound.combinator = joining;
        if (!read_compound(s, compound)) return false;
        out.compounds.push_back(std::move(compound));
        // A blank counts as the descendant combinator only when no '>', '+' or '~' follows it.
        // With no blank either, a leftover character such as the '*' in "a*" refuses the selector.
        bool blank = s.skip_blanks();
        if (s.at_end()) break;
        switch (s.peek()) {
        case '>': joining = css_combinator::child; break;
        case '+': joining = css_combinator::next_sibling; break;
        case '~': joining = css_combinator::later_sibling; break;
        default:
            if (!blank) return false;
            joining = css_combinator::descendant;
            // The peeked character begins the next compound, so it must not be stepped over.
            continue;
        }
        s.step();
        s.skip_blanks();
        // A combinator with nothing after it, as in "a >", is refused.
        if (s.at_end()) return false;
    }
    return !out.compounds.empty();
}

bool read_css_selector_list(std::string_view text, std::vector<css_selector>& out)
{
    out.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        std::string_view member = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        css_selector selector;
        // An empty member fails too, so "a,,b" or a trailing comma refuses the list.
        if (!read_css_selector(member, selector)) return false;
        out.push_back(std::move(selector));
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

} // namespace dorlin
