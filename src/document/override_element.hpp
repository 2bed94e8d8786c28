// "tex:override": changes the presentation and effect attributes of the
// element named by "for", once, after loading. Only slots the target (or,
// with propagate, a descendant) set itself are changed.
#pragma once

#include "document/elements/structure/element.hpp"

namespace dorlin {

class override_element : public element {
public:
    using element::element;

    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    unsigned visit(visit_context& context) override;
    const char* name() const override { return "tex:override"; }
    element_kind kind() const override { return element_kind::override; }

    int target() const { return target_; }
    bool propagate() const { return propagate_; }

private:
    // "filter": a name, or a list of functions alone, which makes the
    // effect the entry holds; a list with references is not read.
    void read_filter(loader_services& loader, const char* value);
    void apply(visit_context& context);

    int target_ = -1;
    bool propagate_ = false;
};

} // namespace dorlin
