// Draws another element of the document in its own place. The loader also
// leaves one, in placeholder form, at the place in document order of an
// element that took over a row made by a forward reference: the placeholder
// visits that element there, once, and the walk skips it at its own row.
#pragma once

#include "elements/graphic_element.hpp"

namespace dorlin {

class use_element : public graphic_element {
public:
    // A placeholder (proxy false) for the element at row `reference`.
    use_element(element* parent, int depth, int reference, bool proxy)
        : graphic_element(parent, depth), reference_(reference), proxy_(proxy)
    {
    }

    unsigned visit(visit_context& context) override;
    const char* name() const override { return "use"; }
    unsigned render(canvas& target) override;

    int reference() const { return reference_; }
    // True for a "use" tag, false for a placeholder.
    bool proxy() const { return proxy_; }

private:
    unsigned visit_target(visit_context& context, element& target);

    int reference_;
    bool proxy_;
};

} // namespace dorlin
