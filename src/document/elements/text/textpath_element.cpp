/*
 * Takes the attributes that say where the path comes from and how text starts on it, and hands the
 * remaining ones to text_container, except the positioning lists. Rendering passes the whole
 * element to the canvas, which lays out its spans.
 */
#include "document/elements/text/textpath_element.hpp"

#include "document/loader_services.hpp"
#include "document/canvas.hpp"
#include "syntax/length.hpp"

#include <cstring>

namespace dorlin {

namespace {

bool is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

// Steps back over trailing white space before looking at the last character, so "50% " counts as a
// percentage and a blank value does not.
bool is_percentage(const char* value)
{
    const char* end = value + std::strlen(value);
    while (end > value && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r')) --end;
    return end > value && end[-1] == '%';
}

} // namespace

void textpath_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (is(name, "startOffset")) {
        offset_is_fraction_ = is_percentage(value);
        start_offset_ = offset_is_fraction_ ? to_length(value, &offset_is_fraction_)
                                            : to_length(value, loader.length_basis_for(*this), length_axis::other);
    } else if (is(name, "xlink:href")) {
        reference_ = loader.resolve_reference(value);
    } else if (is(name, "path")) {
        own_path_ = int(loader.parse_d(value));
    } else if (is(name, "side")) {
        // Any other word leaves the path as it runs.
        right_side_ = is(value, "right");
    } else if (!(is(name, "x") || is(name, "y") || is(name, "dx") || is(name, "dy") || is(name, "rotate"))) {
        // The five list names never get here: the base would put them in the inner span.
        text_container::set_attribute(loader, name, value);
    }
}

unsigned textpath_element::render(canvas& target)
{
    // The row just past this element's subtree, so an undisplayed textPath skips its spans too.
    const unsigned after = unsigned(last_index() + 1);
    if (!display()) return after;
    return target.draw_text(*this);
}

} // namespace dorlin
