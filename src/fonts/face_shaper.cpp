#include "fonts/face_shaper.hpp"

#include <hb-ot.h>
#include <hb.h>

#include <memory>

namespace dorlin {

namespace {

struct buffer_release {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

// A horizontal baseline of the default script and language, in font units.
hb_position_t baseline(hb_font_t* font, hb_ot_layout_baseline_tag_t tag)
{
    hb_position_t at = 0;
    hb_ot_layout_get_baseline_with_fallback(font, tag, HB_DIRECTION_LTR, HB_OT_TAG_DEFAULT_SCRIPT,
                                            HB_OT_TAG_DEFAULT_LANGUAGE, &at);
    return at;
}

face_baselines read_baselines(hb_font_t* font, double units_to_pixels)
{
    hb_position_t x_height = 0;
    hb_ot_metrics_get_position_with_fallback(font, HB_OT_METRICS_TAG_X_HEIGHT, &x_height);
    const double alphabetic = baseline(font, HB_OT_LAYOUT_BASELINE_TAG_ROMAN);
    const double top = baseline(font, HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_TOP_OR_RIGHT);
    const double bottom = baseline(font, HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_BOTTOM_OR_LEFT);
    face_baselines b;
    b.middle = 0.5 * double(x_height) * units_to_pixels;
    b.central = (0.5 * (top + bottom) - alphabetic) * units_to_pixels;
    return b;
}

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
        baselines_ = read_baselines(font_, units_to_pixels_);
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
