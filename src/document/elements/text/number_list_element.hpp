// One positioning list of a text span ("x", "y", "dx", "dy" or "rotate"):
// its values are the element's own run of attribute entries, one float
// each. Keyed by its text.
#pragma once

#include "document/elements/structure/element.hpp"

namespace dorlin {

class visit_context;

class number_list_element : public element {
public:
    static constexpr int text_capacity = 256; // texts of 255 characters or less are the key

    number_list_element(element* parent, int depth, const char* text);

    // The separator is "," when the text has a comma anywhere, else " ";
    // each item is a length, an empty item is 0.
    void read_list(loader_services& loader, const char* text);

    // "span": one more value.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "ext:earray"; }
    element_kind kind() const override { return element_kind::number_list; }

    unsigned size() const;
    bool has(unsigned i) const { return i < size(); }
    // Value i, read through the context's attribute table; 0 when absent.
    double at(const visit_context& context, unsigned i) const;

private:
    void add_value(loader_services& loader, const char* item);

    char text_[text_capacity];
};

} // namespace dorlin
