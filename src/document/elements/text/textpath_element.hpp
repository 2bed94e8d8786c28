// "textPath": lays its spans along the outline of a "path" element from a
// start offset. A percentage offset is a fraction of the path's length.
#pragma once

#include "document/elements/text/text_element.hpp"

namespace dorlin {

class textpath_element : public text_container {
public:
    using text_container::text_container;

    // "startOffset", "xlink:href"; the rest as for text.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "textPath"; }
    element_kind kind() const override { return element_kind::text_path; }
    unsigned render(canvas& target) override;

    double start_offset() const { return start_offset_; }
    bool offset_is_fraction() const { return offset_is_fraction_; }
    // Element-table row of the path the spans lie along, -1 for none.
    int path_reference() const { return reference_; }

private:
    double start_offset_ = 0.0;
    bool offset_is_fraction_ = false;
    int reference_ = -1;
};

} // namespace dorlin
