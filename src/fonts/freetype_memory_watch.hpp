// Whether FreeType ran out of memory during a stretch of calls.
//
// FreeType doesn't always say so: a module that can't be registered while
// the library starts, or a size object that can't be made, is passed over,
// and the calls after it answer as if the face lacked something (no face,
// no glyph). The C library's malloc says that it failed through errno, so a
// stretch started with errno cleared that leaves ENOMEM behind ran out of
// memory somewhere inside, whatever it answered. The engine's own error code
// catches the failures FreeType does report. Watches don't nest: each
// begins by clearing errno.
#pragma once

#include <agg_font_freetype.h>

#include <cerrno>
#include <new>

namespace dorlin {

class freetype_memory_watch {
public:
    freetype_memory_watch() { errno = 0; }
    freetype_memory_watch(const freetype_memory_watch&) = delete;
    freetype_memory_watch& operator=(const freetype_memory_watch&) = delete;

    // Throws std::bad_alloc when memory ran out since the watch began.
    void check(const agg::font_engine_freetype_base& engine) const
    {
        if (errno == ENOMEM || engine.last_error() == FT_Err_Out_Of_Memory) throw std::bad_alloc();
    }
};

} // namespace dorlin
