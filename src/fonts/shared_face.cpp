#include "fonts/shared_face.hpp"

namespace dorlin {

namespace {

// Printable ASCII is prepared when the face is read.
constexpr unsigned first_eager_code = 32;
constexpr unsigned last_eager_code = 127;

} // namespace

shared_face::shared_face(const char* path, unsigned index) : path_(path), index_(index)
{
    // Checked at once: FreeType's later calls leave errno values of their
    // own (reading a face tries names that don't exist).
    set_up_watch_.check(engine_);
    {
        const freetype_memory_watch watch;
        loaded_ = engine_.load_font(path, index, agg::glyph_ren_outline);
        if (loaded_) {
            engine_.hinting(false);
            engine_.flip_y(true);
            engine_.height(em_pixels);
        }
        watch.check(engine_);
    }
    if (!loaded_) return;
    // Each glyph is prepared under a watch of its own.
    for (unsigned code = first_eager_code; code <= last_eager_code; ++code) eager_history_.note(cache_.glyph(code));
}

const agg::glyph_cache* shared_face::glyph(unsigned code)
{
    std::lock_guard lock(mutex_);
    return cache_.glyph(code);
}

void shared_face::add_kerning(const agg::glyph_cache& first, const agg::glyph_cache& second, double* x, double* y)
{
    std::lock_guard lock(mutex_);
    engine_.add_kerning(first.glyph_index, second.glyph_index, x, y);
}

shared_face::shaping_parts& shared_face::shaping() const
{
    std::call_once(shaping_made_, [&] { shaping_ = std::make_unique<shaping_parts>(path_.c_str(), index_); });
    return *shaping_;
}

const face_shaper& shared_face::shaper() const { return shaping().shaper; }

glyph_outline_store& shared_face::outlines() const { return shaping().outlines; }

} // namespace dorlin
