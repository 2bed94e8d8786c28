// The resolution pyramid of one texture: a record for every tile of every
// level used so far, tiles rendered on first use, single-colour tiles kept
// as one pixel, and the pixel memory held under a budget by evicting the
// least recently used tiles.
#pragma once

#include "texture/region_renderer.hpp"
#include "texture/tile.hpp"

#include <agg_array.h>

#include <cstdint>

namespace dorlin {

class tile_cache {
public:
    // The memory limit is looked at once per this many lookups at most.
    static constexpr std::uint32_t enforce_interval = 20000;
    // Past this clock value the stamps are moved back down.
    static constexpr std::int32_t renormalise_after = 256000;

    // Stamps are renumbered before the clock passes this value, whether or
    // not the memory limit is ever enforced (which renormalises only under
    // memory pressure): a clock left to run would wrap onto the stamps that
    // mean "not rendered" and "uniform".
    static constexpr std::int32_t default_clock_ceiling = std::int32_t(1) << 30;

    explicit tile_cache(std::int32_t clock_ceiling = default_clock_ceiling) : clock_ceiling_(clock_ceiling) {}
    tile_cache(const tile_cache&) = delete;
    tile_cache& operator=(const tile_cache&) = delete;
    virtual ~tile_cache();

    // The tile holding pixel (px, py) of level `level`, rendered through
    // `source` if it was not yet. Renders and allocates only on a miss.
    tile& lookup(int level, unsigned px, unsigned py, region_renderer& source)
    {
        if (level > max_level_ || records_.size() == 0) grow(level);
        const unsigned tx = px >> tile_shift, ty = py >> tile_shift;
        tile& t = records_[tile_index(level, tx, ty)];
        if (!t.rendered()) render(t, level, tx, ty, source);
        if (t.holds_pixels()) t.stamp = clock_;
        if (++clock_ >= clock_ceiling_) [[unlikely]]
            rebase_clock();
        return t;
    }

    // Drops every tile and every record.
    void flush();
    // Brings the pixel memory under `megabytes`; does nothing until
    // enforce_interval lookups have passed since it last looked.
    void enforce(int megabytes);

    std::size_t record_count() const { return records_.size(); }
    std::uint32_t pixel_bytes() const { return pixel_bytes_; }
    // Records and tile pixels, as the texture reports its memory.
    std::uint32_t memory_bytes() const { return std::uint32_t(record_count()) * tile_record_bytes + pixel_bytes_; }
    int max_level() const { return max_level_; }
    std::int32_t clock() const { return clock_; }
    std::int32_t rendered() const { return rendered_; }
    std::int32_t uniform() const { return uniform_; }

    tile& record(std::size_t index) { return records_[index]; }
    const tile& record(std::size_t index) const { return records_[index]; }

private:
    void grow(int level);
    void render(tile& t, int level, unsigned tile_x, unsigned tile_y, region_renderer& source);
    void release(tile& t);
    void release_all();
    tile* least_recently_used(std::int32_t bound);
    void renormalise();
    void rebase_clock();

    const std::int32_t clock_ceiling_;
    std::int32_t max_level_ = 0;
    agg::pod_bvector<tile, 9> records_; // blocks of 512 records
    std::int32_t clock_ = 1;
    std::int32_t last_check_ = 1;
    std::uint32_t pixel_bytes_ = 0;
    std::int32_t rendered_ = 0;
    std::int32_t uniform_ = 0;
};

} // namespace dorlin
