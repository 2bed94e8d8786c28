// Walks of a loaded document traced as lists of element names and rows,
// the measuring and painting walks through a canvas that lays out text as
// the compile does and draws nothing.
#pragma once

#include "compile/text/text_drawing.hpp"
#include "document/canvas.hpp"
#include "support/document/document_probe.hpp"

#include <string>
#include <vector>

namespace dorlin::testing {

// A canvas that draws nothing and notes, for each element the walk enters,
// its name and row and the fill colour in force at that moment.
class trace_canvas : public canvas {
public:
    explicit trace_canvas(visit_mode mode) : canvas(mode) {}
    void draw_path(unsigned, const agg::trans_affine&, attribute_record&) override {}
    unsigned draw_text(text_container& text) override { return lay_out_text(text, *this); }
    void report_document_size(double width, double height) override
    {
        document_width = width;
        document_height = height;
    }
    void entering(const element& e) override
    {
        trace += trace.empty() ? "" : " ";
        trace += entry_text(e);
        fills.push_back(record().colour(slot::fill_colour));
        transforms.push_back(base_transform());
    }
    std::string trace;
    std::vector<packed_argb> fills;
    std::vector<agg::trans_affine> transforms;
    double document_width = 0;
    double document_height = 0;
};

// The walk of the root's descendants in a mode, as entry_text items.
inline std::string walk_trace(document_root& root, visit_mode mode)
{
    if (mode == visit_mode::measure || mode == visit_mode::paint) {
        trace_canvas walk(mode);
        root.walk(walk);
        return walk.trace;
    }
    trace_context walk(mode);
    root.walk(walk);
    return walk.trace;
}

} // namespace dorlin::testing
