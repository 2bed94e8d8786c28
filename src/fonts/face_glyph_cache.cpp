#include "fonts/face_glyph_cache.hpp"

#include "fonts/freetype_memory_watch.hpp"

namespace dorlin {

const agg::glyph_cache* face_glyph_cache::glyph(unsigned code)
{
    if (auto found = glyphs_.find(code); found != glyphs_.end()) return &found->second.glyph;
    const freetype_memory_watch watch;
    const bool prepared = engine_.prepare_glyph(code);
    watch.check(engine_);
    if (!prepared) return nullptr;

    cached_glyph made;
    // A glyph without data (a space) keeps a null pointer: the outline
    // adaptor reads that as no outline at all.
    if (engine_.data_size()) {
        made.data = std::make_unique<agg::int8u[]>(engine_.data_size());
        engine_.write_glyph_to(made.data.get());
    }
    made.glyph.glyph_index = engine_.glyph_index();
    made.glyph.data = made.data.get();
    made.glyph.data_size = engine_.data_size();
    made.glyph.data_type = engine_.data_type();
    made.glyph.bounds = engine_.bounds();
    made.glyph.advance_x = engine_.advance_x();
    made.glyph.advance_y = engine_.advance_y();
    return &glyphs_.emplace(code, std::move(made)).first->second.glyph;
}

} // namespace dorlin
