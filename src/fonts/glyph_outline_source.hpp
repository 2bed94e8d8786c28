// The current glyph's outline as a vertex source: it replays the glyph
// cache's outline adaptor, whose origin and scale the font element sets when
// it selects a glyph, so vertices come out in em pixels.
#pragma once

#include "base/vertex_source.hpp"

#include <agg_basics.h>

namespace dorlin {

template <class Adaptor>
class glyph_outline_source : public vertex_source {
public:
    explicit glyph_outline_source(Adaptor& adaptor) : adaptor_(adaptor) {}

    // Set while a glyph is current; without one the outline is empty.
    void set_empty(bool empty) { empty_ = empty; }

    void rewind(unsigned) override
    {
        if (!empty_) adaptor_.rewind(0);
    }
    unsigned vertex(double* x, double* y) override
    {
        return empty_ ? unsigned(agg::path_cmd_stop) : adaptor_.vertex(x, y);
    }

private:
    Adaptor& adaptor_;
    bool empty_ = true;
};

} // namespace dorlin
