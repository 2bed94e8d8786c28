// The canvas's replaceable geometry input. The curve converter holds this
// link, never the source itself, so text can point it at a glyph outline for
// one draw and the converter follows.
#pragma once

#include "base/vertex_source.hpp"

#include <agg_basics.h>

namespace dorlin {

class path_source_link {
public:
    explicit path_source_link(vertex_source* source = nullptr) : source_(source) {}

    void attach(vertex_source* source) { source_ = source; }
    vertex_source* source() const { return source_; }

    void rewind(unsigned path_id)
    {
        if (source_) source_->rewind(path_id);
    }
    unsigned vertex(double* x, double* y) { return source_ ? source_->vertex(x, y) : unsigned(agg::path_cmd_stop); }

private:
    vertex_source* source_;
};

} // namespace dorlin
