/*
 * Opens one face with FreeType, derives its line metrics in em pixels, and turns glyphs into
 * vertex lists on first request. Each list is kept under its glyph number and handed out as a
 * pointer, which a stored_outline_source then walks vertex by vertex. A face that fails to open
 * leaves the store usable, with null for every outline. One mutex guards both the face and the
 * kept outlines during a request.
 */
#include "text/glyph_outline_store.hpp"

#include <agg_basics.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace dorlin {

// Once the outline is exhausted, or when there is none, each call answers stop and leaves `x` and
// `y` as they were.
unsigned stored_outline_source::vertex(double* x, double* y)
{
    if (!outline_ || at_ >= outline_->vertices.size()) return agg::path_cmd_stop;
    const stored_outline::vertex& v = outline_->vertices[at_++];
    *x = v.x;
    *y = v.y;
    return v.cmd;
}

namespace {

// Collects FreeType's contours as the geometry library's commands, each
// contour closed, y turned downward and scaled to em pixels.
struct outline_writer {
    stored_outline& out;
    double scale;
    // True from a contour's first point until its closing command is written.
    bool open = false;

    // FreeType's y grows upward, hence the minus sign: at scale 0.5 the point (100, 700) is stored
    // as (50, -350).
    void add(const FT_Vector* p, unsigned cmd)
    {
        out.vertices.push_back({double(p->x) * scale, -double(p->y) * scale, cmd});
    }
    // FreeType announces no end of a contour, so the next move_to closes the previous one and
    // outline() closes the last. With nothing open this adds nothing.
    void close()
    {
        if (open) out.vertices.push_back({0.0, 0.0, agg::path_cmd_end_poly | agg::path_flags_close});
        open = false;
    }

    // FreeType takes plain function pointers, so the callbacks are static and find their writer
    // through `user`. Returning 0 lets the decomposition go on; another value would stop it.
    static outline_writer& of(void* user) { return *static_cast<outline_writer*>(user); }
    static int move_to(const FT_Vector* to, void* user)
    {
        outline_writer& w = of(user);
        w.close();
        w.add(to, agg::path_cmd_move_to);
        w.open = true;
        return 0;
    }
    static int line_to(const FT_Vector* to, void* user)
    {
        of(user).add(to, agg::path_cmd_line_to);
        return 0;
    }
    static int conic_to(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        // Control and end points carry the same command; the curve starts at the vertex before
        // them.
        outline_writer& w = of(user);
        w.add(control, agg::path_cmd_curve3);
        w.add(to, agg::path_cmd_curve3);
        return 0;
    }
    static int cubic_to(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
    {
        outline_writer& w = of(user);
        w.add(c1, agg::path_cmd_curve4);
        w.add(c2, agg::path_cmd_curve4);
        w.add(to, agg::path_cmd_curve4);
        return 0;
    }
};

} // namespace

glyph_outline_store::glyph_outline_store(const char* path, unsigned index)
{
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return;
    }
    // Bitmap-only faces can have no em size, which would make the scale below a division by zero.
    if (FT_New_Face(library_, path, FT_Long(index), &face_) != 0 || face_->units_per_EM == 0) {
        if (face_) FT_Done_Face(face_);
        face_ = nullptr;
        return;
    }
    units_to_pixels_ = em_pixels / double(face_->units_per_EM);
    const double u = units_to_pixels_;
    lines_.underline_thickness = double(face_->underline_thickness) * u;
    // Font units count upward from the baseline, so a position of -150 at scale 0.05 becomes 7.5,
    // below it; the ascender turns negative.
    lines_.underline_position = -double(face_->underline_position) * u;
    lines_.ascender = -double(face_->ascender) * u;
    // Without a strikeout line of its own the face strikes through at a
    // third of the em, as thick as it underlines.
    lines_.strikeout_thickness = lines_.underline_thickness;
    lines_.strikeout_position = -em_pixels / 3.0;
    // And moves sub- and superscripts by a fifth and a third of the em.
    lines_.subscript_drop = em_pixels / 5.0;
    lines_.superscript_rise = em_pixels / 3.0;
    // The table is null for faces without one, and FreeType marks a missing table with version
    // 0xFFFF. Either way the defaults above stand, as they do for an entry that is not positive.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFFu) {
        if (os2->yStrikeoutSize > 0) {
            lines_.strikeout_thickness = double(os2->yStrikeoutSize) * u;
            lines_.strikeout_position = -(double(os2->yStrikeoutPosition) + double(os2->yStrikeoutSize) / 2.0) * u;
        }
        if (os2->ySubscriptYOffset > 0) lines_.subscript_drop = double(os2->ySubscriptYOffset) * u;
        if (os2->ySuperscriptYOffset > 0) lines_.superscript_rise = double(os2->ySuperscriptYOffset) * u;
    }
}

glyph_outline_store::~glyph_outline_store()
{
    // The face goes first: closing the library also destroys its remaining faces, so the reverse
    // order would release this one twice.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

const stored_outline* glyph_outline_store::outline(unsigned glyph)
{
    // Loading a glyph overwrites the face's single glyph slot, so the lock must last until the
    // outline is copied out.
    std::lock_guard lock(mutex_);
    if (!face_) return nullptr;
    if (auto known = outlines_.find(glyph); known != outlines_.end()) return known->second.get();
    std::unique_ptr<stored_outline> made;
    // Unscaled and unhinted: the outline as designed.
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
        face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        made = std::make_unique<stored_outline>();
        outline_writer writer{*made, units_to_pixels_};
        FT_Outline_Funcs funcs{};
        funcs.move_to = &outline_writer::move_to;
        funcs.line_to = &outline_writer::line_to;
        funcs.conic_to = &outline_writer::conic_to;
        funcs.cubic_to = &outline_writer::cubic_to;
        // A failed decomposition drops the partial contours and keeps an empty outline, which
        // draws nothing.
        if (FT_Outline_Decompose(&face_->glyph->outline, &funcs, &writer) != 0) made->vertices.clear();
        else writer.close();
    }
    const stored_outline* result = made.get();
    // A null result is stored too, so a glyph that cannot be loaded is not tried again.
    outlines_.emplace(glyph, std::move(made));
    return result;
}

} // namespace dorlin
