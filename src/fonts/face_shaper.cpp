#include "fonts/face_shaper.hpp"

#include <hb-ot.h>
#include <hb.h>

#include <memory>

namespace dorlin {

namespace {

struct buffer_release {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

} // namespace

face_shaper::face_shaper(const char* path, unsigned index)
{
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path);
    if (!blob) return;
    hb_face_t* face = hb_face_create(blob, index);
    hb_blob_destroy(blob);
    const unsigned upem = hb_face_get_upem(face);
    if (hb_face_get_glyph_count(face) > 0 && upem > 0) {
        font_ = hb_font_create(face);
        // Font units: whole numbers, no rounding to a pixel grid.
        hb_font_set_scale(font_, int(upem), int(upem));
        hb_ot_font_set_funcs(font_);
        hb_font_make_immutable(font_);
        units_to_pixels_ = em_pixels / double(upem);
    }
    hb_face_destroy(face);
}

face_shaper::~face_shaper()
{
    if (font_) hb_font_destroy(font_);
}

void face_shaper::shape(const std::uint32_t* text, unsigned length, unsigned first, unsigned count,
                        bool right_to_left, bool kerning, std::vector<shaped_glyph>& out) const
{
    out.clear();
    if (!font_ || count == 0) return;
    std::unique_ptr<hb_buffer_t, buffer_release> buffer(hb_buffer_create());
    hb_buffer_add_codepoints(buffer.get(), text, int(length), first, int(count));
    hb_buffer_set_direction(buffer.get(), right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_feature_t no_kerning{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(font_, buffer.get(), kerning ? nullptr : &no_kerning, kerning ? 0u : 1u);

    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), &n);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer.get(), &n);
    out.resize(n);
    const double u = units_to_pixels_;
    for (unsigned i = 0; i < n; ++i) {
        shaped_glyph& g = out[i];
        g.glyph = info[i].codepoint;
        g.cluster = info[i].cluster;
        g.advance = double(position[i].x_advance) * u;
        g.x_offset = double(position[i].x_offset) * u;
        g.y_offset = -double(position[i].y_offset) * u;
    }
}

std::uint32_t face_shaper::script_of(std::uint32_t code)
{
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), code);
    if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN) return 0;
    return std::uint32_t(script);
}

bool face_shaper::covers(std::uint32_t code) const
{
    hb_codepoint_t glyph = 0;
    return font_ && hb_font_get_nominal_glyph(font_, code, &glyph) && glyph != 0;
}

} // namespace dorlin
