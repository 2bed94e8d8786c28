// A font file read straight with fontconfig, FreeType and HarfBuzz, apart
// from the engine.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <cmath>
#include <string>
#include <vector>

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

    // At a 72-pixel em, unhinted, as lines set glyph by glyph take them: the
    // advance in 26.6 pixels, and the outline's control box rounded outward
    // to whole pixels, y downward.
    double pixel_advance(unsigned code)
    {
        load_at_em_pixels(code);
        return double(face_->glyph->advance.x) / 64.0;
    }
    // The pair kerning of the face's kern table at the same em, whole
    // pixels, as lines set glyph by glyph move the second glyph by.
    double pixel_kerning(unsigned left, unsigned right)
    {
        FT_Set_Pixel_Sizes(face_, 0, 72);
        FT_Vector delta{0, 0};
        FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right), FT_KERNING_DEFAULT,
                       &delta);
        return double(delta.x) / 64.0;
    }
    struct pixel_box {
        double x1, y1, x2, y2;
    };
    // Inset by some 26.6 units before the rounding, the box an outline
    // that lost that much precision at each edge would have.
    pixel_box pixel_bounds(unsigned code, long inset = 0)
    {
        load_at_em_pixels(code);
        FT_BBox box;
        FT_Outline_Get_CBox(&face_->glyph->outline, &box);
        return {std::floor(double(box.xMin + inset) / 64.0), -std::ceil(double(box.yMax - inset) / 64.0),
                std::ceil(double(box.xMax - inset) / 64.0), -std::floor(double(box.yMin + inset) / 64.0)};
    }

    struct shaped {
        unsigned glyph;
        double advance;
    };
    // The text shaped by HarfBuzz, with or without the font's kerning.
    std::vector<shaped> shape(const char* utf8, bool kerning = true)
    {
        if (kerning) return shape_with(utf8, {});
        return shape_with(utf8, {hb_feature_t{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}});
    }
    // The text shaped by HarfBuzz with the features given over all of it.
    std::vector<shaped> shape_with(const char* utf8, const std::vector<hb_feature_t>& features)
    {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf8(buffer, utf8, -1, 0, -1);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font_, buffer, features.data(), unsigned(features.size()));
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
    hb_font_t* font() const { return font_; }
    const std::string& path() const { return path_; }

private:
    void load_at_em_pixels(unsigned code)
    {
        FT_Set_Pixel_Sizes(face_, 0, 72);
        FT_Load_Char(face_, code, FT_LOAD_NO_HINTING);
    }

    std::string path_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    hb_font_t* font_ = nullptr;
};

} // namespace dorlin::testing
