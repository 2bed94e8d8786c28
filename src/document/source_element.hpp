// "tex:src": reads another file into the tree at its own place. The loaded
// document becomes this group's children, so transform, presentation and
// effect attributes on it apply to the whole loaded document.
#pragma once

#include "document/elements/structure/group_element.hpp"

namespace dorlin {

class source_element : public group_element {
public:
    static constexpr int path_capacity = 1024; // at most 1023 characters

    using group_element::group_element;

    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // Text inside the element triggers the load before any child is read.
    void character_data(loader_services& loader, const char* text, int length) override;
    // Loads the file at the first call; later calls widen the subtree.
    void end_element(loader_services& loader) override;
    const char* name() const override { return "tex:src"; }
    element_kind kind() const override { return element_kind::source; }

    const char* path() const { return path_; }

private:
    char path_[path_capacity] = {};
};

} // namespace dorlin
