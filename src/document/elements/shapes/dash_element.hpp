// One shared "stroke-dasharray" list, keyed by its text without white space
// so equal lists share one element. The lengths are the element's own run of
// attribute entries (slot dash_item, float), alternating dash and gap.
#pragma once

#include "document/elements/structure/element.hpp"
#include "syntax/length.hpp"

namespace dorlin {

class dash_element : public element {
public:
    static constexpr int text_capacity = 256; // at most 255 characters

    // Keeps the first 255 characters of the text as its text and key.
    dash_element(element* parent, int depth, const char* text);

    // Appends every comma-separated length of the text; a percentage is of
    // the basis's diagonal measure, as a dash runs along the path.
    void read_list(loader_services& loader, const char* text, const length_basis& basis);

    // "span": one more length.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // An odd list is repeated once so that dashes and gaps pair up.
    void end_element(loader_services& loader) override;
    const char* name() const override { return "ext:dash"; }
    element_kind kind() const override { return element_kind::dash; }

    const char* text() const { return text_; }

private:
    void add_length(loader_services& loader, const char* item, const length_basis* basis = nullptr);

    char text_[text_capacity];
};

} // namespace dorlin
