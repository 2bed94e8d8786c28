/*
 * Walks a chunk's glyphs along a path by distance, with locator_ as the state its methods share.
 * start seeks the first glyph's start, glyph_matrix places the current glyph and leaves the
 * locator at its end, and advance brings it to the next start. glyph_matrix therefore has to run
 * at most once per glyph, before advance.
 */
#include "text/path_cursor.hpp"

#include "text/font_element.hpp"

#include <agg_basics.h>

#include <cmath>

namespace dorlin {

path_cursor::path_cursor(const path_storage* storage, unsigned start, const agg::trans_affine& matrix)
    : reader_(storage), locator_(reader_, start, matrix)
{
}

void path_cursor::start(double x, double, const character_list& list, unsigned first, unsigned count, double dx,
                        double dy, double angle)
{
    if (writing_mode_ == top_to_bottom) writing_mode_ = left_to_right;
    if (!begin_chunk(list, first, count, dx, dy, angle)) return;
    double w = 0.0;
    double h = 0.0;
    measure_chunk(w, h);
    glyph_start_ = x - anchor_ * w;
    // Only the current glyph is hidden here; advance decides afresh for the ones after it.
    if (glyph_start_ < 0.0) {
        visible_ = false;
        return;
    }
    visible_ = locator_.seek(glyph_start_);
}

agg::trans_affine path_cursor::glyph_matrix()
{
    agg::trans_affine m = glyph_offset_matrix();
    m *= chunk_matrix_;
    const double half = advance_x() / 2.0;
    const double x0 = locator_.x();
    const double y0 = locator_.y();
    // The move comes before the test of visible_, so the locator keeps step even for a hidden
    // glyph.
    visible_ = locator_.advance_to(glyph_start_ + half - locator_.distance()) && visible_;
    const double xm = locator_.x();
    const double ym = locator_.y();
    visible_ = locator_.advance_to(half) && visible_;
    double ux = locator_.x() - x0;
    double uy = locator_.y() - y0;
    const double chord = std::sqrt(ux * ux + uy * uy);
    if (chord > 1e-9) {
        ux /= chord;
        uy /= chord;
    } else {
        ux = 1.0;
        uy = 0.0;
    }
    m *= agg::trans_affine_rotation(std::atan2(uy, ux));
    // Backs up half the advance along the chord: middle (50, 20), half 5 and direction (1, 0) put
    // the origin at (45, 20).
    m *= agg::trans_affine_translation(xm - half * ux, ym - half * uy);
    return m;
}

bool path_cursor::advance()
{
    if (index_ >= count_) return false;
    glyph_start_ += advance_x();
    ++index_;
    if (index_ >= count_) return false;
    if (font_) glyph_start_ += select_next();

    const double here = locator_.distance();
    const double half = advance_x() / 2.0;
    if (here > glyph_start_) {
        // The locator stands past the glyph's start (kerning pulled it
        // back): go back to it, unless the glyph's middle lies before the
        // path's start.
        visible_ = glyph_start_ + half >= 0.0 && font_ && locator_.seek(glyph_start_);
    } else {
        visible_ = font_ && locator_.advance_to(glyph_start_ - here);
        // With a path of 100, a glyph at 96 with advance 10 has its middle at 101 and is hidden.
        if (visible_) visible_ = glyph_start_ + half <= locator_.measure_total();
    }
    return true;
}

} // namespace dorlin
