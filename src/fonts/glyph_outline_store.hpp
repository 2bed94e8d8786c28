// Glyph outlines by glyph number, read from one font file with FreeType:
// shaping names glyphs, not characters (a ligature or a joined Arabic form
// has no code point of its own). Outlines are unscaled font units turned
// into pixels of the 72-pixel em, y downward with the baseline at 0, so they
// are as exact as the font and stay sharp at any size.
//
// Shared by every thread that lays text out in the face: a stored outline
// never changes or moves once made, so reading one needs no lock; looking
// one up (and reading it from the file the first time) takes the mutex.
#pragma once

#include "base/vertex_source.hpp"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace dorlin {

struct stored_outline {
    struct vertex {
        double x, y;
        unsigned cmd;
    };
    std::vector<vertex> vertices; // closed contours of lines, curve3 and curve4
};

// Replays one stored outline; empty when none is attached.
class stored_outline_source : public vertex_source {
public:
    void attach(const stored_outline* outline) { outline_ = outline; }
    void rewind(unsigned) override { at_ = 0; }
    unsigned vertex(double* x, double* y) override;

private:
    const stored_outline* outline_ = nullptr;
    std::size_t at_ = 0;
};

// Metrics of the whole face in em pixels, y downward (negative is above the
// baseline).
struct face_lines {
    double underline_position = 0.0;  // the line's centre
    double underline_thickness = 0.0;
    double strikeout_position = 0.0;  // the line's centre
    double strikeout_thickness = 0.0;
    double ascender = 0.0;
    double subscript_drop = 0.0;  // how far "sub" lowers the baseline (positive: down)
    double superscript_rise = 0.0; // how far "super" raises it (positive: up)
};

class glyph_outline_store {
public:
    static constexpr double em_pixels = 72.0;

    glyph_outline_store(const char* path, unsigned index);
    ~glyph_outline_store();
    glyph_outline_store(const glyph_outline_store&) = delete;
    glyph_outline_store& operator=(const glyph_outline_store&) = delete;

    bool loaded() const { return face_ != nullptr; }
    // Null when the face has no such glyph; an empty outline (a space) is
    // an outline without vertices.
    const stored_outline* outline(unsigned glyph);
    const face_lines& lines() const { return lines_; }

private:
    std::mutex mutex_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    double units_to_pixels_ = 0.0;
    face_lines lines_;
    std::unordered_map<unsigned, std::unique_ptr<stored_outline>> outlines_;
};

} // namespace dorlin
