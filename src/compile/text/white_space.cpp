#include "compile/text/white_space.hpp"

namespace dorlin {

namespace {

bool is_line_break(std::uint32_t c) { return c == '\n' || c == '\r'; }

} // namespace

void apply_white_space(std::vector<spaced_character>& text)
{
    // Whether the last character kept so far is a space that collapses;
    // true at the start, so that leading spaces go.
    bool after_collapsible_space = true;
    for (spaced_character& c : text) {
        if (c.preserve) {
            if (is_line_break(c.code) || c.code == '\t') c.code = ' ';
            after_collapsible_space = false;
            continue;
        }
        if (is_line_break(c.code)) {
            c.kept = false;
            continue;
        }
        if (c.code == '\t') c.code = ' ';
        if (c.code == ' ') {
            c.kept = !after_collapsible_space;
            after_collapsible_space = true;
        } else {
            after_collapsible_space = false;
        }
    }
    // Trailing spaces: the collapsing kept at most one before the end.
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        if (!c->kept) continue;
        if (!c->preserve && c->code == ' ') c->kept = false;
        break;
    }
}

} // namespace dorlin
