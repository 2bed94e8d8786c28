/*
 * Opens one face of a font file as a HarfBuzz font and answers shaping, baseline and coverage
 * questions from it. The constructor does the reading of face-wide data once, in an order that
 * matters: the scale factor has to be known before the baselines are taken. Later calls on the
 * object only read those members and the font. When the file can't be used the font stays null,
 * and then shaping gives no glyphs and no character counts as covered. The script functions are
 * static and use HarfBuzz's Unicode data alone.
 */
#include "fonts/face_shaper.hpp"

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <memory>

namespace dorlin {

namespace {

// Frees the buffer however `shape` ends, also when one of its vectors throws.
struct buffer_release {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

struct face_release {
    void operator()(hb_face_t* f) const { hb_face_destroy(f); }
};

// A baseline of the default script and language, in font units.
double baseline(hb_font_t* font, hb_ot_layout_baseline_tag_t tag, hb_direction_t direction)
{
    hb_position_t at = 0;
    hb_ot_layout_get_baseline_with_fallback(font, tag, direction, HB_OT_TAG_DEFAULT_SCRIPT,
                                            HB_OT_TAG_DEFAULT_LANGUAGE, &at);
    return double(at);
}

// Across the page every baseline is measured from the alphabetic one, down
// a column from the central one.
face_baselines read_baselines(hb_font_t* font, double units_to_pixels, hb_direction_t direction)
{
    const bool across = direction == HB_DIRECTION_LTR;
    auto at = [&](hb_ot_layout_baseline_tag_t tag) { return baseline(font, tag, direction); };
    const double alphabetic = at(HB_OT_LAYOUT_BASELINE_TAG_ROMAN);
    const double top = at(HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_TOP_OR_RIGHT);
    const double bottom = at(HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_BOTTOM_OR_LEFT);
    const double central = 0.5 * (top + bottom);
    const double from = across ? alphabetic : central;
    // With 1000 units to the em and box edges at 880 and -120, central is 380. Across the page it
    // comes out as 380 * 0.072 = 27.36 pixels and the lower edge as -8.64; down a column they
    // become 0 and -36.
    auto pixels = [&](double units) { return (units - from) * units_to_pixels; };
    face_baselines b;
    b.alphabetic = pixels(alphabetic);
    b.central = pixels(central);
    if (across) {
        hb_position_t x_height = 0;
        hb_ot_metrics_get_position_with_fallback(font, HB_OT_METRICS_TAG_X_HEIGHT, &x_height);
        b.middle = 0.5 * double(x_height) * units_to_pixels;
    } else {
        b.middle = b.central;
    }
    b.ideographic = pixels(bottom);
    b.hanging = pixels(at(HB_OT_LAYOUT_BASELINE_TAG_HANGING));
    b.mathematical = pixels(at(HB_OT_LAYOUT_BASELINE_TAG_MATH));
    b.text_top = pixels(top);
    b.text_bottom = pixels(bottom);
    return b;
}

// The table's values only, without HarfBuzz's estimates from the glyphs: a
// face that states neither height gets the usual ratio.
double small_caps_scale(hb_font_t* font)
{
    hb_position_t x_height = 0, cap_height = 0;
    // One missing or non-positive height is enough for 0.7, which also keeps the division below
    // from a zero. Heights of 500 and 700 give about 0.714.
    if (!hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_X_HEIGHT, &x_height) ||
        !hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_CAP_HEIGHT, &cap_height) || x_height <= 0 ||
        cap_height <= 0)
        return 0.7;
    return double(x_height) / double(cap_height);
}

// The features of the face's substitutions, in every script.
std::vector<font_feature::tag_type> substitution_tags(hb_face_t* face)
{
    constexpr unsigned batch = 64;
    hb_tag_t tags[batch];
    std::vector<font_feature::tag_type> out;
    for (unsigned start = 0;;) {
        // The count goes in as the room in `tags` and comes back as the number written, so it is
        // set anew on each pass. With 150 features the passes bring 64, 64 and 22; an empty batch
        // ends the loop too.
        unsigned count = batch;
        const unsigned total = hb_ot_layout_table_get_feature_tags(face, HB_OT_TAG_GSUB, start, &count, tags);
        // A table can list one tag several times, for different scripts or languages; it is kept
        // once.
        for (unsigned i = 0; i < count; ++i)
            if (std::find(out.begin(), out.end(), tags[i]) == out.end()) out.push_back(tags[i]);
        start += count;
        if (count == 0 || start >= total) return out;
    }
}

} // namespace

face_shaper::face_shaper(const char* path, unsigned index)
{
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path);
    if (!blob) return;
    // The face goes however the constructor ends.
    const std::unique_ptr<hb_face_t, face_release> held(hb_face_create(blob, index));
    hb_face_t* face = held.get();
    // The face holds its own reference to the file's data, so this one can go at once.
    hb_blob_destroy(blob);
    const unsigned upem = hb_face_get_upem(face);
    // HarfBuzz answers unusable data or a wrong index with an empty face, not null, so the glyph
    // count is what tells. The units are divided by below.
    if (hb_face_get_glyph_count(face) > 0 && upem > 0) {
        // Read before the font is made: a list that finds no memory leaves
        // nothing made behind it.
        substitutions_ = substitution_tags(face);
        font_ = hb_font_create(face);
        // Font units: whole numbers, no rounding to a pixel grid.
        hb_font_set_scale(font_, int(upem), int(upem));
        hb_ot_font_set_funcs(font_);
        // Scale and functions must be set before this, since an immutable font ignores later
        // changes.
        hb_font_make_immutable(font_);
        // At 2048 units to the em, an advance of 1024 becomes 36 pixels.
        units_to_pixels_ = em_pixels / double(upem);
        baselines_ = read_baselines(font_, units_to_pixels_, HB_DIRECTION_LTR);
        column_baselines_ = read_baselines(font_, units_to_pixels_, HB_DIRECTION_TTB);
        small_caps_scale_ = small_caps_scale(font_);
    }
}

bool face_shaper::has_substitution(font_feature::tag_type tag) const
{
    return std::find(substitutions_.begin(), substitutions_.end(), tag) != substitutions_.end();
}

face_shaper::~face_shaper()
{
    if (font_) hb_font_destroy(font_);
}

void face_shaper::shape(const std::uint32_t* text, unsigned length, unsigned first, unsigned count,
                        bool right_to_left, std::span<const font_feature> features,
                        std::vector<shaped_glyph>& out) const
{
    // Cleared before the early return, so glyphs of an earlier run never remain.
    out.clear();
    if (!font_ || count == 0) return;
    std::unique_ptr<hb_buffer_t, buffer_release> buffer(hb_buffer_create());
    // Clusters count from the start of the whole text: a run of 3 characters from 5 on has
    // clusters within 5 to 7.
    hb_buffer_add_codepoints(buffer.get(), text, int(length), first, int(count));
    hb_buffer_set_direction(buffer.get(), right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is unset, so the direction stays. The script comes from the first
    // character that has one, so a run should hold a single script.
    hb_buffer_guess_segment_properties(buffer.get());
    // Most runs ask for a handful of features; more go to the heap.
    constexpr std::size_t kept_here = 16;
    hb_feature_t here[kept_here];
    std::vector<hb_feature_t> more;
    hb_feature_t* set = here;
    if (features.size() > kept_here) {
        more.resize(features.size());
        set = more.data();
    }
    for (std::size_t i = 0; i < features.size(); ++i)
        set[i] = hb_feature_t{features[i].tag, features[i].value, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(font_, buffer.get(), features.empty() ? nullptr : set, unsigned(features.size()));

    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), &n);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer.get(), &n);
    // Ligatures and decompositions make this differ from `count`. Both arrays belong to the buffer
    // and last only as long as it does.
    out.resize(n);
    const double u = units_to_pixels_;
    for (unsigned i = 0; i < n; ++i) {
        shaped_glyph& g = out[i];
        // After shaping this field holds a glyph index, no longer a character.
        g.glyph = info[i].codepoint;
        g.cluster = info[i].cluster;
        g.advance = double(position[i].x_advance) * u;
        g.x_offset = double(position[i].x_offset) * u;
        // HarfBuzz measures upward: a mark raised by 200 of 1000 units gets -14.4.
        g.y_offset = -double(position[i].y_offset) * u;
    }
}

std::uint32_t face_shaper::script_of(std::uint32_t code)
{
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), code);
    if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN) return 0;
    // The value is HarfBuzz's own script tag, which `is_cursive_script` casts back.
    return std::uint32_t(script);
}

script_baseline face_shaper::baseline_of(std::uint32_t code)
{
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), code);
    switch (hb_ot_layout_get_horizontal_baseline_tag_for_script(script)) {
    case HB_OT_LAYOUT_BASELINE_TAG_HANGING: return script_baseline::hanging;
    case HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_BOTTOM_OR_LEFT:
    case HB_OT_LAYOUT_BASELINE_TAG_IDEO_FACE_BOTTOM_OR_LEFT: return script_baseline::ideographic;
    default: return script_baseline::alphabetic;
    }
}

bool face_shaper::is_cursive_script(std::uint32_t script)
{
    switch (hb_script_t(script)) {
    case HB_SCRIPT_ARABIC:
    case HB_SCRIPT_SYRIAC:
    case HB_SCRIPT_MONGOLIAN:
    case HB_SCRIPT_NKO:
    case HB_SCRIPT_PHAGS_PA:
    case HB_SCRIPT_MANDAIC:
    case HB_SCRIPT_MANICHAEAN:
    case HB_SCRIPT_PSALTER_PAHLAVI:
    case HB_SCRIPT_ADLAM:
    case HB_SCRIPT_HANIFI_ROHINGYA:
    case HB_SCRIPT_SOGDIAN:
    case HB_SCRIPT_OLD_UYGHUR: return true;
    default: return false;
    }
}

bool face_shaper::covers(std::uint32_t code) const
{
    hb_codepoint_t glyph = 0;
    return font_ && hb_font_get_nominal_glyph(font_, code, &glyph) && glyph != 0;
}

} // namespace dorlin
