/*
 * Serves a document as an OpenImageIO image whose MIP levels run from finest_level_ down to engine
 * level 0, a single pixel. A successful open sets image_, finest_level_ and m_spec; close drops
 * image_, after which engine_level refuses every request. Tile and scanline reads turn their MIP
 * level into an engine level, check the coordinates against that level's side and draw from
 * image_. Exceptions thrown while the image is loaded or drawn become an error message and a false
 * return.
 */
#include "imageio/svg_input.hpp"

#include "base/regular_file.hpp"
#include "imageio/document_image.hpp"
#include "imageio/document_metadata.hpp"
#include "imageio/document_kind.hpp"
#include "imageio/failure_message.hpp"
#include "imageio/finest_level.hpp"
#include "imageio/level_tiles.hpp"

#include <cstdlib>
#include <exception>

namespace dorlin::imageio {
namespace {

// The configuration's finest level, when it names one.
int finest_level_of(const OIIO::ImageSpec& config)
{
    const OIIO::ParamValue* asked = config.find_attribute(finest_level_attribute);
    int level = 0;
    // Only a single int counts. A float or an array of ints is treated as absent, which leaves the
    // choice to the environment variable.
    const bool given = asked && asked->type().basetype == OIIO::TypeDesc::INT && asked->nvalues() == 1;
    if (given) level = asked->get_int();
    return finest_level(given ? &level : nullptr, std::getenv(finest_level_variable));
}

} // namespace

svg_input::svg_input() = default;
svg_input::~svg_input() { close(); }

int svg_input::supports(OIIO::string_view) const { return 0; }

bool svg_input::valid_file(const std::string& filename) const { return is_texture_document(filename.c_str()); }

bool svg_input::open(const std::string& name, OIIO::ImageSpec& newspec)
{
    return open(name, newspec, OIIO::ImageSpec());
}

bool svg_input::open(const std::string& name, OIIO::ImageSpec& newspec, const OIIO::ImageSpec& config)
{
    // Closing first means that a failed open leaves no earlier image to read from.
    close();
    // The wrapper's extension is every XML file's: what is neither kind is
    // refused here too, so that another reader may take it.
    if (!is_texture_document(name.c_str())) {
        // What the loader says of a file it can't open.
        if (!regular_file(name.c_str()).is_open()) {
            errorfmt("Couldn't open file {}", name);
            return false;
        }
        errorfmt("{} is neither an SVG document nor a texture wrapper", name);
        return false;
    }
    try {
        image_ = open_document_image(name);
    } catch (...) {
        errorfmt("{}", failure_message(std::current_exception()));
        return false;
    }
    finest_level_ = finest_level_of(config);
    current_miplevel_ = 0;
    // m_spec has to describe level 0 here, because seek_subimage leaves it alone when asked for
    // the level that is already current.
    m_spec = level_description(finest_level_, true);
    newspec = m_spec;
    return true;
}

bool svg_input::close()
{
    image_.reset();
    current_miplevel_ = 0;
    return true;
}

int svg_input::current_miplevel() const { return current_miplevel_; }

int svg_input::engine_level(int subimage, int miplevel) const
{
    if (!image_ || subimage != 0 || miplevel < 0 || miplevel > finest_level_) return -1;
    // With a finest level of 14, MIP level 0 is engine level 14 (16384 pixels a side), MIP level 4
    // is engine level 10 (1024) and MIP level 14 is engine level 0.
    return finest_level_ - miplevel;
}

bool svg_input::seek_subimage(int subimage, int miplevel)
{
    const int level = engine_level(subimage, miplevel);
    if (level < 0) return false;
    lock_guard guard(*this);
    if (miplevel != current_miplevel_) {
        m_spec = level_description(level, true);
        current_miplevel_ = miplevel;
    }
    return true;
}

OIIO::ImageSpec svg_input::spec_dimensions(int subimage, int miplevel)
{
    const int level = engine_level(subimage, miplevel);
    if (level < 0) return OIIO::ImageSpec();
    // Builds a fresh description without touching m_spec or the current level, so it needs no
    // lock.
    return level_description(level, false);
}

OIIO::ImageSpec svg_input::level_description(int level, bool with_metadata) const
{
    const int side = level_side(level);
    OIIO::ImageSpec s(side, side, channel_count, OIIO::TypeDesc::UINT8);
    // Small levels keep the tile size: a level below one tile is a single
    // tile, filled in its top left corner.
    s.tile_width = tile_size;
    s.tile_height = tile_size;
    s.tile_depth = 1;
    if (!with_metadata) return s;
    describe_document(*image_, s);
    s.attribute("dorlin:maxlevel", finest_level_);
    return s;
}

bool svg_input::read_native_tile(int subimage, int miplevel, int x, int y, int z, void* data)
{
    const int level = engine_level(subimage, miplevel);
    // A missing level gets side 0, since level_side must not shift by a negative count.
    const int side = level < 0 ? 0 : level_side(level);
    // x and y are pixels and must name a tile's corner: at engine level 10, with tiles of 256, x =
    // 256 is tile 1 and x = 100 is refused. Below one tile only (0, 0) passes.
    if (level < 0 || z != 0 || x < 0 || y < 0 || x >= side || y >= side || x % tile_size || y % tile_size) {
        errorfmt("no tile at ({}, {}, {}) of MIP level {}", x, y, z, miplevel);
        return false;
    }
    try {
        // Writes a full tile_bytes whatever the level, so data must have room for a whole tile
        // even at 1 x 1.
        read_level_tile(*image_, level, x / tile_size, y / tile_size, static_cast<std::uint8_t*>(data));
    } catch (...) {
        errorfmt("{}", failure_message(std::current_exception()));
        return false;
    }
    return true;
}

bool svg_input::read_native_scanline(int subimage, int miplevel, int y, int z, void* data)
{
    // A row outside the level is refused by the range check there: y equal to the side gives yend
    // one past it.
    return read_native_scanlines(subimage, miplevel, y, y + 1, z, data);
}

bool svg_input::read_native_scanlines(int subimage, int miplevel, int ybegin, int yend, int z, void* data)
{
    const int level = engine_level(subimage, miplevel);
    const int side = level < 0 ? 0 : level_side(level);
    // An empty range, ybegin equal to yend, passes and writes no pixels.
    if (level < 0 || z != 0 || ybegin < 0 || yend > side || ybegin > yend) {
        errorfmt("no scanlines [{}, {}) of MIP level {}", ybegin, yend, miplevel);
        return false;
    }
    try {
        // data must hold yend - ybegin packed rows of side * 4 bytes: 16 rows of engine level 10
        // take 65536 bytes.
        read_level_rows(*image_, level, ybegin, yend, static_cast<std::uint8_t*>(data));
    } catch (...) {
        errorfmt("{}", failure_message(std::current_exception()));
        return false;
    }
    return true;
}

} // namespace dorlin::imageio
