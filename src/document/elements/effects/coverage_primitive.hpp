// The step behind clip paths and masks: the rendered element (the buffer
// with the empty name) is scaled per pixel by a coverage read from the
// buffer of the effect's content.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

#include <agg_basics.h>

namespace dorlin {

class coverage_primitive : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    void process(req_filter& effect) const override;
    bool reads_content() const override { return true; }

protected:
    // The buffer whose pixels give the coverage.
    virtual const char* content_name() const = 0;
    // The coverage 0..255 of one content pixel (B, G, R, A bytes).
    virtual unsigned coverage(const agg::int8u* pixel) const = 0;
};

} // namespace dorlin
