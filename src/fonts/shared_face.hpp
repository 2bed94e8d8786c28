// One font file's face, read by the FreeType engine of the geometry library
// at the fixed em of 72 pixels, with the cache of the glyph outlines it has
// prepared. Every font element whose family, weight and slant lead to the
// same file reads its glyphs from the one face (face_library.hpp): a face
// and its cache cost a few hundred kilobytes, and the families a document
// names mostly end up in a handful of files.
//
// Font elements of documents loaded on different threads may share a face.
// A glyph, once in the cache, never changes or moves; a font element keeps
// pointers to the glyphs it selected and replays their outlines through an
// adaptor of its own, so reading an outline needs no lock. What changes the
// face's state takes its mutex: looking a glyph up (a glyph not yet cached
// is prepared by the engine, which holds the glyph being prepared, and is
// added to the cache) and reading a pair's kerning from the FreeType face.
// An engine per font element over one FreeType face would need no lock, but
// each would keep a glyph cache of its own, which is most of the memory.
#pragma once

#include "fonts/face_glyph_cache.hpp"
#include "fonts/face_shaper.hpp"
#include "fonts/freetype_memory_watch.hpp"
#include "fonts/glyph_outline_store.hpp"

#include <agg_font_freetype.h>

#include <memory>
#include <mutex>
#include <string>

namespace dorlin {

// The two glyphs found last, in order: the pair that kerning shifts.
struct glyph_history {
    const agg::glyph_cache* previous = nullptr;
    const agg::glyph_cache* last = nullptr;

    // A lookup that found nothing leaves the pair as it was.
    void note(const agg::glyph_cache* found)
    {
        if (!found) return;
        previous = last;
        last = found;
    }
};

class shared_face {
public:
    using engine_type = face_glyph_cache::engine_type;
    using path_adaptor_type = engine_type::path_adaptor_type;

    static constexpr double em_pixels = 72.0;

    // Reads face `index` of the file: outlines unhinted, at the fixed em, y
    // downward with the baseline at 0; printable ASCII is prepared at once.
    shared_face(const char* path, unsigned index);
    shared_face(const shared_face&) = delete;
    shared_face& operator=(const shared_face&) = delete;

    // Whether FreeType could read the face. A face that FreeType couldn't
    // read for want of memory throws std::bad_alloc instead.
    bool loaded() const { return loaded_; }
    // The file the face is read from.
    const std::string& path() const { return path_; }

    // The cached glyph of a code point, prepared on first use; null when the
    // face can't give one. The glyph stays valid as long as the face.
    // Throws std::bad_alloc when memory runs out.
    const agg::glyph_cache* glyph(unsigned code);

    // Adds the pair kerning of two glyphs of this face to x and y.
    void add_kerning(const agg::glyph_cache& first, const agg::glyph_cache& second, double* x, double* y);

    // The pair that preparing printable ASCII left: where a font's own
    // history of glyphs starts.
    const glyph_history& eager_history() const { return eager_history_; }

    // Shaping and the outlines of the glyphs it names, read from the file
    // the first time a text is shaped in the face; lines of text laid out
    // glyph by glyph never need them.
    const face_shaper& shaper() const;
    glyph_outline_store& outlines() const;

private:
    struct shaping_parts {
        face_shaper shaper;
        glyph_outline_store outlines;
        shaping_parts(const char* path, unsigned index) : shaper(path, index), outlines(path, index) {}
    };
    shaping_parts& shaping() const;

    std::string path_;
    unsigned index_ = 0;
    mutable std::once_flag shaping_made_;
    mutable std::unique_ptr<shaping_parts> shaping_;
    std::mutex mutex_;
    // Begun before the engine starts FreeType, checked once it has.
    freetype_memory_watch set_up_watch_;
    engine_type engine_;
    face_glyph_cache cache_{engine_};
    bool loaded_ = false;
    glyph_history eager_history_;
};

} // namespace dorlin
