// The glyphs one face has prepared, kept as long as the face.
//
// The geometry library's caches lose memory when they run out of it: the
// cache manager makes its cache object on the first lookup and keeps
// neither it nor the count that would free it when that lookup fails, and
// the cache's block allocator never frees its table when its first block
// can't be had. A face has one font at one size, so a plain map from code
// point to glyph serves; each glyph's data is its own array, and a glyph
// enters the map only once it is whole.
//
// FreeType may answer a lack of memory as it answers a glyph the face lacks
// (the engine's lookup fails); this cache tells the two apart and raises the
// first as a failed allocation, so that a font never quietly loses glyphs.
#pragma once

#include <agg_font_cache_manager.h>
#include <agg_font_freetype.h>

#include <memory>
#include <unordered_map>

namespace dorlin {

class face_glyph_cache {
public:
    using engine_type = agg::font_engine_freetype_int32;

    explicit face_glyph_cache(engine_type& engine) : engine_(engine) {}
    face_glyph_cache(const face_glyph_cache&) = delete;
    face_glyph_cache& operator=(const face_glyph_cache&) = delete;

    // The cached glyph of a code point, prepared by the engine on first
    // use; null when the face has none. A glyph never moves or changes once
    // cached. Throws std::bad_alloc when FreeType or the cache runs out of
    // memory.
    const agg::glyph_cache* glyph(unsigned code);

private:
    struct cached_glyph {
        agg::glyph_cache glyph;
        std::unique_ptr<agg::int8u[]> data;
    };

    engine_type& engine_;
    std::unordered_map<unsigned, cached_glyph> glyphs_;
};

} // namespace dorlin
