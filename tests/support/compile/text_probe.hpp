// Helpers for text tests: a text fixture loaded into a document, and a
// canvas that keeps, for every glyph the compile's layout draws through it,
// where its origin landed, the box its outline covers and the record it was
// drawn with.
#pragma once

#include "compile/text/text_drawing.hpp"
#include "document/canvas.hpp"
#include "document/elements/text/font_element.hpp"
#include "support/document/document_probe.hpp"
#include "support/document/face_metrics.hpp"
#include "support/fonts/font_file.hpp"

#include <agg_conv_curve.h>
#include <agg_conv_transform.h>

#include <cmath>
#include <string>
#include <vector>

namespace dorlin::testing {

struct placed_glyph {
    double x, y;             // the glyph origin in the text's space
    double angle;            // degrees its baseline is turned by
    double scale;            // of the outline
    agg::rect_d box;         // of the outline, empty for an empty one
    attribute_record record; // drawn with
};

class glyph_canvas : public canvas {
public:
    glyph_canvas(document_root& root, visit_mode mode = visit_mode::paint)
        : canvas(mode, &root.attributes(), &root.elements())
    {
        set_path_storage(&root.paths());
    }

    void draw_path(unsigned start, const agg::trans_affine& element_transform, attribute_record& record) override
    {
        update_total_transform(element_transform);
        agg::trans_affine m = total_transform();
        placed_glyph g{0, 0, 0, 0, agg::rect_d(0, 0, -1, -1), record};
        m.transform(&g.x, &g.y);
        g.angle = std::atan2(m.shy, m.sx) * 180.0 / agg::pi;
        g.scale = std::sqrt(m.sx * m.sx + m.shy * m.shy);
        agg::conv_curve<vertex_source> curve(*path_source());
        agg::conv_transform<agg::conv_curve<vertex_source>> moved(curve, m);
        moved.rewind(start);
        double x, y;
        for (unsigned cmd; !agg::is_stop(cmd = moved.vertex(&x, &y));) {
            if (!agg::is_vertex(cmd)) continue;
            if (g.box.x1 > g.box.x2) g.box = agg::rect_d(x, y, x, y);
            g.box.x1 = std::min(g.box.x1, x);
            g.box.y1 = std::min(g.box.y1, y);
            g.box.x2 = std::max(g.box.x2, x);
            g.box.y2 = std::max(g.box.y2, y);
        }
        glyphs.push_back(g);
    }
    unsigned draw_text(text_container& text) override { return lay_out_text(text, *this); }

    std::vector<placed_glyph> glyphs;
};

inline std::string text_fixture(const char* name) { return fixture("text", name); }

// The glyphs one element of the document draws when painted by itself.
inline std::vector<placed_glyph> glyphs_of(document_root& root, const char* id)
{
    glyph_canvas c(root);
    element* e = by_id(root, id);
    if (e) {
        // The state the element inherits, as a walk from the root gives it.
        if (e->parent()) c.record() = resolved(*e->parent());
        e->visit(c);
    }
    return c.glyphs;
}

} // namespace dorlin::testing
