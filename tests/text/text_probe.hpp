// Helpers for text tests: a text fixture loaded into a document, and a
// canvas that keeps, for every glyph drawn through it, where its origin
// landed, the box its outline covers and the record it was drawn with.
#pragma once

#include "document/document_probe.hpp"
#include "compile/text/text_drawing.hpp"
#include "document/canvas.hpp"
#include "document/elements/text/font_element.hpp"
#include "document/elements/text/system_font_element.hpp"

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
    glyph_canvas(document_root& root, int mode = visit_mode::paint)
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

// A face of its own for reading metrics the layout must agree with.
class face_metrics {
public:
    explicit face_metrics(const char* family, bool italic = false, int weight = 400,
                          double stretch = normal_stretch)
        : font_(nullptr, 1)
    {
        font_.select_font(family, italic, weight, stretch);
    }
    // In em pixels of the 72-pixel em.
    double advance(unsigned code)
    {
        font_.select_glyph(code, false);
        return font_.advance_x();
    }
    glyph_box bounds(unsigned code)
    {
        font_.select_glyph(code, false);
        return font_.glyph_bounds();
    }
    // The pair kerning of two characters.
    double kerning(unsigned first, unsigned second)
    {
        font_.select_glyph(first, false);
        font_.select_glyph(second, true);
        return -font_.kerning_correction_x();
    }
    // Sum of advances of the characters of an ASCII text, scaled.
    double width(const char* text, double scale = 1.0)
    {
        double w = 0;
        for (const char* p = text; *p; ++p) w += advance(static_cast<unsigned char>(*p));
        return w * scale;
    }
    system_font_element& font() { return font_; }

private:
    system_font_element font_;
};

} // namespace dorlin::testing

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace dorlin::testing {

// A font file read straight with fontconfig, FreeType and HarfBuzz, apart
// from the engine: the numbers a layout must agree with, in pixels of the
// 72-pixel em (y upward, as the font has them).
class font_file {
public:
    explicit font_file(const char* family)
    {
        // A configuration of its own, freed again: the process-wide one
        // would stay behind as a leak.
        FcConfig* config = FcInitLoadConfigAndFonts();
        FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(family));
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result;
        FcPattern* match = FcFontMatch(config, wanted, &result);
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path_ = reinterpret_cast<char*>(file);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(wanted);
        FcConfigDestroy(config);
        FT_Init_FreeType(&library_);
        FT_New_Face(library_, path_.c_str(), 0, &face_);
        hb_blob_t* blob = hb_blob_create_from_file(path_.c_str());
        hb_face_t* face = hb_face_create(blob, 0);
        font_ = hb_font_create(face);
        hb_font_set_scale(font_, int(units()), int(units()));
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
    ~font_file()
    {
        hb_font_destroy(font_);
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    font_file(const font_file&) = delete;
    font_file& operator=(const font_file&) = delete;

    double units() const { return double(face_->units_per_EM); }
    double pixels(double font_units) const { return font_units * 72.0 / units(); }

    // The advance in the font's horizontal metrics.
    double advance(unsigned code)
    {
        FT_Load_Char(face_, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
        return pixels(double(face_->glyph->metrics.horiAdvance));
    }
    double width(const char* text)
    {
        double w = 0;
        for (const char* p = text; *p; ++p) w += advance(static_cast<unsigned char>(*p));
        return w;
    }

    struct shaped {
        unsigned glyph;
        double advance;
    };
    // The text shaped by HarfBuzz, with or without the font's kerning.
    std::vector<shaped> shape(const char* utf8, bool kerning = true)
    {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf8(buffer, utf8, -1, 0, -1);
        hb_buffer_guess_segment_properties(buffer);
        hb_feature_t off{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
        hb_shape(font_, buffer, kerning ? nullptr : &off, kerning ? 0 : 1);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
        std::vector<shaped> out;
        for (unsigned i = 0; i < n; ++i) out.push_back({info[i].codepoint, pixels(pos[i].x_advance)});
        hb_buffer_destroy(buffer);
        return out;
    }
    // The pair's kerning: how much closer the second glyph comes.
    double kerning(const char* pair) { return shape(pair)[0].advance - shape(pair, false)[0].advance; }

    FT_Face face() const { return face_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    hb_font_t* font_ = nullptr;
};

} // namespace dorlin::testing
