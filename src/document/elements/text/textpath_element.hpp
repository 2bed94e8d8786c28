// "textPath": lays its spans along a path from a start offset: its own
// path data ("path") or else the outline of the shape it names, run
// backwards on the right side. A percentage offset is a fraction of the
// path's length. Its characters take their positions from the lists of the
// text around it; it has none of its own.
#pragma once

#include "document/elements/text/text_element.hpp"

namespace dorlin {

class textpath_element : public text_container {
public:
    using text_container::text_container;

    // "startOffset", "xlink:href", "path", "side"; "x", "y", "dx", "dy" and
    // "rotate" are ignored; the rest as for a group.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "textPath"; }
    element_kind kind() const override { return element_kind::text_path; }
    unsigned render(canvas& target) override;

    double start_offset() const { return start_offset_; }
    bool offset_is_fraction() const { return offset_is_fraction_; }
    // Element-table row of the shape the spans lie along, -1 for none.
    int path_reference() const { return reference_; }
    // First vertex of its own path data in the storage, -1 without any;
    // it takes the place of the shape named.
    int own_path() const { return own_path_; }
    // side="right": the path is walked from its end.
    bool on_right_side() const { return right_side_; }

private:
    double start_offset_ = 0.0;
    bool offset_is_fraction_ = false;
    bool right_side_ = false;
    int reference_ = -1;
    int own_path_ = -1;
};

} // namespace dorlin
