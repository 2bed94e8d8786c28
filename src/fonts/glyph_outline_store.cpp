#include "fonts/glyph_outline_store.hpp"

#include <agg_basics.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cerrno>
#include <new>

namespace dorlin {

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
    bool open = false;

    void add(const FT_Vector* p, unsigned cmd)
    {
        out.vertices.push_back({double(p->x) * scale, -double(p->y) * scale, cmd});
    }
    void close()
    {
        if (open) out.vertices.push_back({0.0, 0.0, unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close)});
        open = false;
    }

    static outline_writer& of(void* user) { return *static_cast<outline_writer*>(user); }
    // No exception may pass through FreeType's C frames: a vertex that
    // can't be stored stops the walk with FreeType's own code, and the
    // caller raises it again.
    template <class Step>
    static int guarded(Step step)
    {
        try {
            step();
            return 0;
        } catch (const std::bad_alloc&) {
            return FT_Err_Out_Of_Memory;
        }
    }
    static int move_to(const FT_Vector* to, void* user)
    {
        return guarded([&] {
            outline_writer& w = of(user);
            w.close();
            w.add(to, agg::path_cmd_move_to);
            w.open = true;
        });
    }
    static int line_to(const FT_Vector* to, void* user)
    {
        return guarded([&] { of(user).add(to, agg::path_cmd_line_to); });
    }
    static int conic_to(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        return guarded([&] {
            outline_writer& w = of(user);
            w.add(control, agg::path_cmd_curve3);
            w.add(to, agg::path_cmd_curve3);
        });
    }
    static int cubic_to(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
    {
        return guarded([&] {
            outline_writer& w = of(user);
            w.add(c1, agg::path_cmd_curve4);
            w.add(c2, agg::path_cmd_curve4);
            w.add(to, agg::path_cmd_curve4);
        });
    }
};

} // namespace

glyph_outline_store::glyph_outline_store(const char* path, unsigned index)
{
    // FreeType passes over a module it can't register for want of memory;
    // only errno tells (see freetype_memory_watch). The store is shared by
    // every later document: running out of memory must end this load, not
    // leave a store without its face.
    errno = 0;
    const FT_Error started = FT_Init_FreeType(&library_);
    if (started != 0 || errno == ENOMEM) {
        if (started == 0) FT_Done_FreeType(library_);
        library_ = nullptr;
        if (started == FT_Err_Out_Of_Memory || errno == ENOMEM) throw std::bad_alloc();
        return;
    }
    // A driver that runs out of memory reading the face lets the next one
    // try, which answers that it doesn't know the format, and a table that
    // can't be read for want of memory is passed over: errno tells.
    errno = 0;
    const FT_Error opened = FT_New_Face(library_, path, FT_Long(index), &face_);
    const bool out_of_memory = opened == FT_Err_Out_Of_Memory || errno == ENOMEM;
    if (opened != 0 || out_of_memory || face_->units_per_EM == 0) {
        if (opened == 0) FT_Done_Face(face_);
        face_ = nullptr;
        if (out_of_memory) {
            FT_Done_FreeType(library_);
            library_ = nullptr;
            throw std::bad_alloc();
        }
        return;
    }
    units_to_pixels_ = em_pixels / double(face_->units_per_EM);
    const double u = units_to_pixels_;
    lines_.underline_thickness = double(face_->underline_thickness) * u;
    lines_.underline_position = -double(face_->underline_position) * u;
    lines_.ascender = -double(face_->ascender) * u;
    // Without a strikeout line of its own the face strikes through at a
    // third of the em, as thick as it underlines.
    lines_.strikeout_thickness = lines_.underline_thickness;
    lines_.strikeout_position = -em_pixels / 3.0;
    // And moves sub- and superscripts by a fifth and a third of the em.
    lines_.subscript_drop = em_pixels / 5.0;
    lines_.superscript_rise = em_pixels / 3.0;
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
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

const stored_outline* glyph_outline_store::outline(unsigned glyph)
{
    std::lock_guard lock(mutex_);
    if (!face_) return nullptr;
    if (auto known = outlines_.find(glyph); known != outlines_.end()) return known->second.get();
    std::unique_ptr<stored_outline> made;
    // Unscaled and unhinted: the outline as designed.
    errno = 0;
    const FT_Error loaded = FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    // Out of memory is not a missing glyph: nothing is kept for it.
    if (loaded == FT_Err_Out_Of_Memory || errno == ENOMEM) throw std::bad_alloc();
    if (loaded == 0 && face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        made = std::make_unique<stored_outline>();
        outline_writer writer{*made, units_to_pixels_};
        FT_Outline_Funcs funcs{};
        funcs.move_to = &outline_writer::move_to;
        funcs.line_to = &outline_writer::line_to;
        funcs.conic_to = &outline_writer::conic_to;
        funcs.cubic_to = &outline_writer::cubic_to;
        const FT_Error walked = FT_Outline_Decompose(&face_->glyph->outline, &funcs, &writer);
        if (walked == FT_Err_Out_Of_Memory) throw std::bad_alloc();
        if (walked != 0) made->vertices.clear();
        else writer.close();
    }
    const stored_outline* result = made.get();
    outlines_.emplace(glyph, std::move(made));
    return result;
}

} // namespace dorlin
