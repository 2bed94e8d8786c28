/*
 * Puts a presentation record into its starting state, over which the attribute entries of elements
 * are then copied from the root down.
 */
#include "document/attribute_record.hpp"

#include "syntax/paint_order_reader.hpp"

namespace dorlin {

// Each set() also stores the slot's own number, which is what makes present() true; the
// constructor calls this on raw entries.
void attribute_record::reset()
{
    set(slot::clip_rule, 0);
    set(slot::fill_on, 1);
    set(slot::fill_kind, paint_kind::colour);
    set(slot::fill_colour, 0xFF000000u);
    // Stored as the bit pattern 0x3F800000; a plain set() with 1 would read back through number()
    // as almost zero.
    set_float(slot::fill_opacity, 1.0f);
    set(slot::fill_rule, 0);
    set(slot::stroke_on, 0);
    set(slot::stroke_kind, paint_kind::colour);
    set(slot::stroke_colour, 0xFF000000u);
    set_float(slot::stroke_opacity, 1.0f);
    // With the stroke off this shows nothing, but turning on stroke_on alone gives an opaque black
    // line one unit wide.
    set_float(slot::stroke_width, 1.0f);
    set(slot::stroke_linecap, 2);
    set(slot::stroke_linejoin, 2);
    set_float(slot::stroke_miterlimit, 4.0f);
    set(slot::stroke_dasharray, index_value(-1));
    set_float(slot::stroke_dashoffset, 0.0f);
    set(slot::font, index_value(-1));
    set_float(slot::font_size, 72.0f);
    set(slot::writing_mode, 1);
    set_float(slot::text_anchor, 0.0f);
    // Negative one stands for auto, since 0 would be a real length.
    set_float(slot::kerning, -1.0f);
    set(slot::fill_server, index_value(-1));
    set(slot::stroke_server, index_value(-1));
    set(slot::color, 0xFF000000u);
    set(slot::xml_space, 0);
    set_float(slot::letter_spacing, 0.0f);
    set_float(slot::word_spacing, 0.0f);
    set(slot::direction, 0);
    set(slot::unicode_bidi, bidi_code::normal);
    set(slot::font_kerning, 0);
    set(slot::text_decoration, 0);
    set(slot::baseline_shift, baseline_kind::length);
    set_float(slot::baseline_amount, 0.0f);
    set(slot::visibility, 0);
    set(slot::marker_start, index_value(-1));
    set(slot::marker_mid, index_value(-1));
    set(slot::marker_end, index_value(-1));
    set(slot::paint_order, normal_paint_order);
    set(slot::dominant_baseline, baseline_code::automatic);
    set(slot::font_variant, variant_code::normal);
    set(slot::font_features, index_value(-1));
}

} // namespace dorlin
