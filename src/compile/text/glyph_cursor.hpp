// Places the glyphs of a text's spans, one chunk at a time. A chunk is a run
// of characters of one span that starts at one position and shares one
// rotation and one (dx, dy) shift. One cursor serves all spans of a text, so
// a span without positions continues where the one before it ended. The
// pen moves past each glyph as glyph_pen says.
#pragma once

#include "compile/text/glyph_pen.hpp"
#include "document/elements/text/tspan_element.hpp"

#include <agg_trans_affine.h>

namespace dorlin {

class attribute_record;
class font_element;
class visit_context;

class glyph_cursor {
public:
    static constexpr int left_to_right = 1;
    static constexpr int right_to_left = 2;
    static constexpr int top_to_bottom = 3;
    // Glyphs of vertical text stand this many ems apart.
    static constexpr double vertical_pitch = 1.11;
    // and hang this far below the pen.
    static constexpr double vertical_drop = 0.75;

    glyph_cursor() = default;
    glyph_cursor(const glyph_cursor&) = delete;
    glyph_cursor& operator=(const glyph_cursor&) = delete;
    virtual ~glyph_cursor() = default;

    // Starts a chunk of `count` characters of `list` from `first`, at
    // (x, y) before the anchor applies, turned by `angle` radians about each
    // glyph's origin and shifted by (dx, dy).
    virtual void start(double x, double y, const character_list& list, unsigned first, unsigned count, double dx,
                       double dy, double angle) = 0;
    virtual double position_x() const = 0;
    virtual double position_y() const = 0;
    // Maps the current glyph's outline from em pixels to the text's space.
    virtual agg::trans_affine glyph_matrix() = 0;
    // Moves on to the next glyph of the chunk; false past its last.
    virtual bool advance() = 0;

    // Takes writing mode, anchor, kerning and font from a span's record;
    // scales the record's stroke width so strokes keep their width after
    // the glyph scale. Without a font nothing is visible.
    void apply_text_attributes(const visit_context& context, attribute_record& record, font_element* fallback);

    // The room after each character of the span being laid and the stretch
    // of its glyph and advance (down a column, of its glyph and pitch),
    // indexed as its list; null for none. Along a right-to-left line the
    // room after a character stands on its left, and after a chunk's last on
    // the chunk's right, where the next chunk goes on; `lead` is how far left
    // the fitting moves each character that starts a chunk, so the line
    // keeps its start at the right.
    void set_fit(const double* room, const double* stretch, const double* lead)
    {
        fit_room_ = room;
        fit_stretch_ = stretch;
        fit_lead_ = lead;
    }

    bool visible() const { return visible_; }
    font_element* font() const { return pen_.font(); }
    double scale() const { return pen_.scale(); }
    int writing_mode() const { return writing_mode_; }
    // Glyphs of the current chunk: the index of the current one and the count.
    unsigned index() const { return index_; }
    unsigned count() const { return count_; }

    // The pen's advance for the current glyph, in user units.
    double advance_x() const;
    double advance_y() const;
    // Offsets the outline (kerning shift undone, vertical centring) and
    // scales it to the font size.
    agg::trans_affine glyph_offset_matrix() const;

protected:
    // Stores the chunk and selects its first placed glyph; false without a
    // font.
    bool begin_chunk(const character_list& list, unsigned first, unsigned count, double dx, double dy, double angle);
    // The code point placed at position i of the chunk: reversed in
    // right-to-left mode; past the list, a space.
    std::uint32_t placed_code(unsigned i) const;
    void select_placed(unsigned i, bool kerning);
    // Selects the next placed glyph and returns the extra room kerning puts
    // before it along the line, in user units.
    double select_next();
    // Width and height of the chunk, kerning included.
    void measure_chunk(double& w, double& h);
    // Whether the line runs down the page.
    bool vertical() const { return writing_mode_ == top_to_bottom; }
    // The list index of the character placed at position i of the chunk.
    unsigned placed_at(unsigned i) const
    {
        return first_ + (writing_mode_ == right_to_left ? (i < count_ ? count_ - i - 1 : count_) : i);
    }

    const character_list* list_ = nullptr;
    unsigned first_ = 0;
    unsigned index_ = 0;
    unsigned count_ = 0;
    glyph_pen pen_;
    double anchor_ = 0.0;
    int writing_mode_ = left_to_right;
    bool visible_ = false;
    agg::trans_affine chunk_matrix_;
    const double* fit_room_ = nullptr;
    const double* fit_stretch_ = nullptr;
    const double* fit_lead_ = nullptr;
};

// Lays glyphs along a straight line from a pen position.
class line_cursor : public glyph_cursor {
public:
    void start(double x, double y, const character_list& list, unsigned first, unsigned count, double dx, double dy,
               double angle) override;
    double position_x() const override { return pen_x_; }
    double position_y() const override { return pen_y_; }
    agg::trans_affine glyph_matrix() override;
    bool advance() override;
    // Sets the pen where the next chunk without a position of its own
    // starts.
    void move_pen(double x, double y)
    {
        pen_x_ = x;
        pen_y_ = y;
    }

private:
    double pen_x_ = 0.0;
    double pen_y_ = 0.0;
};

} // namespace dorlin
