// A switch draws only its first direct child whose conditional attributes
// all pass (display and visibility don't enter into the choice); the other
// children are prepared and resolved like any, but never drawn.
#pragma once

#include "document/elements/structure/group_element.hpp"

namespace dorlin {

class switch_element : public group_element {
public:
    using group_element::group_element;

    const char* name() const override { return "switch"; }
    element_kind kind() const override { return element_kind::switch_; }
    unsigned render(canvas& target) override;
};

} // namespace dorlin
