// Reads one path from whichever storage holds it: the document's shared
// storage (floats) or the glyph outlines the compile copied (doubles).
// Rewinding starts at the path's first vertex; reading goes on to the stop
// that ends it, or the storage's end.
#pragma once

#include "base/path_storage.hpp"
#include "base/path_storage_reader.hpp"
#include "base/vertex_source.hpp"

#include <agg_path_storage.h>

namespace dorlin {

// Glyph outlines as the font engine gives them, in double precision.
using glyph_storage = agg::path_storage;

// Either a path of the document's shared storage or one of the outlines
// the compile copied; `start` is the path's first vertex.
struct geometry_ref {
    const path_storage* document = nullptr;
    const glyph_storage* glyphs = nullptr;
    unsigned start = 0;
};

// One path of the glyph outlines.
class glyph_storage_reader : public vertex_source {
public:
    void attach(const glyph_storage* storage) { storage_ = storage; }
    void rewind(unsigned start) override { position_ = start; }
    unsigned vertex(double* x, double* y) override
    {
        if (!storage_ || position_ >= storage_->total_vertices()) return agg::path_cmd_stop;
        return storage_->vertex(position_++, x, y);
    }

private:
    const glyph_storage* storage_ = nullptr;
    unsigned position_ = 0;
};

class geometry_reader : public vertex_source {
public:
    void attach(const geometry_ref& g)
    {
        glyphs_ = g.glyphs != nullptr;
        document_.attach(g.document);
        glyph_.attach(g.glyphs);
    }
    void rewind(unsigned start) override { glyphs_ ? glyph_.rewind(start) : document_.rewind(start); }
    unsigned vertex(double* x, double* y) override { return glyphs_ ? glyph_.vertex(x, y) : document_.vertex(x, y); }

private:
    bool glyphs_ = false;
    path_storage_reader document_;
    glyph_storage_reader glyph_;
};

} // namespace dorlin
