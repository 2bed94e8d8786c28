// The resolved presentation state: 42 slots, each {slot, value}, filled by
// copying attribute entries over the defaults from the root down. That
// copying is the whole inheritance mechanism.
#pragma once

#include "base/color.hpp"

#include <bit>
#include <cstdint>

namespace dorlin {

// Slot numbers of the presentation attributes.
namespace slot {
constexpr int clip_rule = 0;          // 0 nonzero, 1 evenodd: read only inside clip paths
constexpr int fill_on = 1;            // bool
constexpr int fill_kind = 2;          // paint_kind
constexpr int fill_colour = 3;        // packed_argb
constexpr int fill_opacity = 4;       // float
constexpr int fill_rule = 5;          // 0 nonzero, 1 evenodd
constexpr int stroke_on = 6;          // bool
constexpr int stroke_kind = 7;        // paint_kind
constexpr int stroke_colour = 8;      // packed_argb
constexpr int stroke_opacity = 9;     // float
constexpr int stroke_width = 10;      // float, user units
constexpr int stroke_linecap = 11;    // 0 butt, 1 square, 2 round (the stroker's codes)
constexpr int stroke_linejoin = 12;   // 0 miter, 2 round, 3 bevel (the stroker's codes)
constexpr int stroke_miterlimit = 13; // float
constexpr int stroke_dasharray = 14;  // element index of a dash element, -1 none
constexpr int stroke_dashoffset = 15; // float
constexpr int font = 16;              // element index of a font element, -1 none
constexpr int font_size = 17;         // float, user units
constexpr int writing_mode = 18;      // 1 lr, 2 rl, 3 tb
constexpr int text_anchor = 19;       // float: 0 start, 0.5 middle, 1 end
constexpr int kerning = 20;           // float: -1 auto, else a length
constexpr int fill_server = 21;       // element index of the fill's paint server
constexpr int stroke_server = 22;     // element index of the stroke's paint server
constexpr int color = 23;             // packed_argb: the colour "currentColor" names
// Text properties beyond the font: read by text layout only.
constexpr int xml_space = 24;           // 0 default, 1 preserve
constexpr int letter_spacing = 25;      // float, user units
constexpr int word_spacing = 26;        // float, user units
constexpr int direction = 27;           // 0 ltr, 1 rtl
constexpr int unicode_bidi = 28;        // bidi_code values below; read from the declaring element
constexpr int font_kerning = 29;        // 0 auto or normal, 1 none
constexpr int text_decoration = 30;     // the decoration shorthand: lines, style and paint below; read from the declaring element
constexpr int baseline_shift = 31;      // baseline_kind codes below; read from the declaring element
constexpr int baseline_amount = 32;     // float: user units, or a fraction of the font size
// Whether shapes and text draw: 0 visible, 1 hidden or collapse. Inherited,
// so a visible child of a hidden group draws.
constexpr int visibility = 33;
// Element indices of the markers drawn at a path's vertices, -1 none.
constexpr int marker_start = 34;
constexpr int marker_mid = 35;
constexpr int marker_end = 36;
// In which order shapes paint fill, stroke and markers: a paint-order
// code (0 the normal order). Inherited.
constexpr int paint_order = 37;
// Which of the face's baselines a text's y places: a baseline_code below.
// Inherited.
constexpr int dominant_baseline = 38;
// The glyph variant a text asks for: a variant_code below. Inherited.
constexpr int font_variant = 39;
// Element index of the feature list text hands its faces, -1 none.
// Inherited.
constexpr int font_features = 40;
// Which of its baselines a text or span lines up with the same baseline of
// the element around it: a baseline_code, automatic for the one that
// element's text is set on. Read from the declaring element.
constexpr int alignment_baseline = 41;
constexpr int record_size = 42;       // slots 0..41 live in a record

// Entries of a dash element: one dash or gap length each (float).
constexpr int dash_item = 256;
// Entries of a text positioning list: one value each (float).
constexpr int list_item = 256;

// Effect codes, only in the entries of override elements; they set a
// graphic element's own fields and never reach a record.
constexpr int effect_filter = 257;    // element index
constexpr int effect_mask = 258;      // element index
constexpr int effect_clip_path = 259; // element index
constexpr int effect_opacity = 260;   // index of an opacity element
constexpr int effect_display = 261;   // 1 shown, 0 none
// "color-interpolation-filters" on any element, read by the filters below
// it (a color_space); filters inherit it from their ancestors in the
// document, so it never reaches a record.
constexpr int color_interpolation_filters = 262;
// The decoration longhands, each setting its part of what text_decoration
// sets at once; the declaring element's entries are read in their order,
// so they never reach a record.
constexpr int text_decoration_line = 263;   // decoration line bits
constexpr int text_decoration_style = 264;  // a decoration style
constexpr int text_decoration_paint = 265;  // a decoration paint
// packed_argb: the colour a decoration paint of decoration::colour names,
// written before the entry that names it.
constexpr int text_decoration_colour = 266;
} // namespace slot

// Paint kinds of fill_kind and stroke_kind.
namespace paint_kind {
constexpr std::uint32_t colour = 1;
constexpr std::uint32_t server = 2;
constexpr std::uint32_t current_colour = 3;    // the "color" slot in force
constexpr std::uint32_t server_or_colour = 4;  // the colour slot when the server is missing
constexpr std::uint32_t server_or_current = 5; // the "color" slot when the server is missing
// The fill or the stroke of the element whose marker or use is drawing
// (the context element); nothing outside such a drawing.
constexpr std::uint32_t context_fill = 6;
constexpr std::uint32_t context_stroke = 7;

// Kinds that paint with a server when the reference finds one.
inline bool names_server(std::uint32_t kind) { return kind == server || kind == server_or_colour || kind == server_or_current; }
} // namespace paint_kind

// Codes of unicode_bidi.
namespace bidi_code {
constexpr std::uint32_t normal = 0;
constexpr std::uint32_t embed = 1;
constexpr std::uint32_t override = 2;
constexpr std::uint32_t isolate = 3;
constexpr std::uint32_t isolate_override = 4;
} // namespace bidi_code

// Parts of text_decoration: the line bits, then the style and the paint
// shifted above them. A value of lines alone is solid in the declaring
// element's own paint.
namespace decoration {
constexpr std::uint32_t underline = 1;
constexpr std::uint32_t overline = 2;
constexpr std::uint32_t line_through = 4;
constexpr std::uint32_t lines = 7;
// Styles.
constexpr std::uint32_t solid = 0;
constexpr std::uint32_t double_line = 1;
constexpr std::uint32_t dotted = 2;
constexpr std::uint32_t dashed = 3;
constexpr std::uint32_t wavy = 4;
constexpr int style_shift = 3;
constexpr std::uint32_t style_mask = 7;
// Paints: the fill and stroke of the declaring element, a colour of its
// own, or the element's "color".
constexpr std::uint32_t element_paint = 0;
constexpr std::uint32_t colour = 1;
constexpr std::uint32_t current_colour = 2;
constexpr int paint_shift = 6;
constexpr std::uint32_t paint_mask = 3;
} // namespace decoration

// Codes of dominant_baseline and alignment_baseline: the baselines of a
// face's em box text may be set on.
namespace baseline_code {
// The alphabetic baseline across the page, the central one down a column;
// as an alignment, the baseline the surrounding element's text is set on.
constexpr std::uint32_t automatic = 0;
constexpr std::uint32_t middle = 1;  // half the x-height above the alphabetic
constexpr std::uint32_t central = 2; // midway between the em box's edges
constexpr std::uint32_t alphabetic = 3;
constexpr std::uint32_t ideographic = 4;
constexpr std::uint32_t hanging = 5;
constexpr std::uint32_t mathematical = 6;
constexpr std::uint32_t text_top = 7;    // the em box's over edge
constexpr std::uint32_t text_bottom = 8; // the em box's under edge
// The baseline of the script of the text's first letters.
constexpr std::uint32_t use_script = 9;
} // namespace baseline_code

// Codes of font_variant: which capitals a text asks its faces for.
namespace variant_code {
constexpr std::uint32_t normal = 0;
constexpr std::uint32_t small_caps = 1;
constexpr std::uint32_t all_small_caps = 2;  // capitals too
constexpr std::uint32_t petite_caps = 3;
constexpr std::uint32_t all_petite_caps = 4; // capitals too
constexpr std::uint32_t unicase = 5;         // capitals as small capitals, lower case as it is
constexpr std::uint32_t titling_caps = 6;
} // namespace variant_code

// Codes of baseline_shift: how baseline_amount is read.
namespace baseline_kind {
constexpr std::uint32_t length = 0;   // user units, upward
constexpr std::uint32_t fraction = 1; // of the font size, upward
constexpr std::uint32_t sub = 2;      // the face's subscript drop
constexpr std::uint32_t super = 3;    // the face's superscript rise
} // namespace baseline_kind

inline std::uint32_t float_value(float f) { return std::bit_cast<std::uint32_t>(f); }
inline float value_float(std::uint32_t v) { return std::bit_cast<float>(v); }
inline std::uint32_t index_value(int index) { return std::uint32_t(index); }
inline int value_index(std::uint32_t v) { return int(v); }

class attribute_record {
public:
    struct entry {
        int slot;
        std::uint32_t value;
    };

    // Starts at the defaults: filled opaque black, no stroke, width 1, round
    // caps and joins, miter limit 4, no dashes, no font, font size 72, the
    // current colour black.
    attribute_record() { reset(); }
    attribute_record(const attribute_record&) = default;
    attribute_record& operator=(const attribute_record&) = default;
    virtual ~attribute_record() = default;

    void reset();

    // Slot numbers outside 0..41 are ignored.
    void set(int n, std::uint32_t value)
    {
        if (n >= 0 && n < slot::record_size) entries_[n] = entry{n, value};
    }
    void set_float(int n, float value) { set(n, float_value(value)); }

    // A slot is present when it holds its own number.
    bool present(int n) const { return n >= 0 && n < slot::record_size && entries_[n].slot == n; }
    std::uint32_t value(int n) const { return present(n) ? entries_[n].value : 0u; }
    bool flag(int n) const { return (value(n) & 0xFFu) != 0; }
    int code(int n) const { return int(value(n)); }
    float number(int n) const { return present(n) ? value_float(entries_[n].value) : 0.0f; }
    packed_argb colour(int n) const { return value(n); }
    int index(int n) const { return present(n) ? value_index(entries_[n].value) : -1; }

    const entry& at(int n) const { return entries_[n]; }

private:
    entry entries_[slot::record_size];
};

} // namespace dorlin
