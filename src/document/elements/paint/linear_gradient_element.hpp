// A gradient whose colours run along the line from (x1, y1) to (x2, y2).
#pragma once

#include "document/elements/paint/gradient.hpp"

namespace dorlin {

class linear_gradient_element : public gradient {
public:
    using gradient::gradient;

    // "x1", "y1", "x2", "y2"; the rest as any gradient.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "linear_gradient"; }
    element_kind kind() const override { return element_kind::linear_gradient; }

protected:
    void inherit_geometry(const gradient& from) override;
    void make_vector() override;
    // Across the box, left to right, when no end point is given.
    void default_vector() override;

private:
    // x1, y1, x2, y2 and whether each is set, here or along the chain.
    double ends_[4] = {0, 0, 0, 0};
    bool given_[4] = {false, false, false, false};
};

} // namespace dorlin
