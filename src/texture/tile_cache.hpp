// The resolution pyramid of one texture: a record for each tile that
// samples have needed and that is still kept, tiles rendered on first use,
// single-colour tiles kept as one pixel, and the memory held under a budget
// by a clock sweep.
//
// Any number of threads may look tiles up at once. A tile already cached is
// found without a lock and without writing anything the other threads
// read: its reference bit is set only when the sweep has cleared it. A
// missing tile is rendered once, by the first thread that needs it, while
// the others that need it wait and threads needing other tiles render
// those. Memory that samplers may still be reading (evicted tiles, flushed
// tiles, outgrown bucket arrays) is freed only once they can no longer hold
// it (epoch_domain.hpp); the thread that unlinks it waits for that before it
// allocates anything itself, so the memory held never exceeds the budget by
// more than the tiles being rendered at that moment.
//
// Callers look tiles up inside a read section of the process domain and
// use the tile before leaving it. The lock is taken only outside sections.
#pragma once

#include "texture/clock_ring.hpp"
#include "texture/epoch_domain.hpp"
#include "texture/pixel_allocator.hpp"
#include "texture/region_renderer.hpp"
#include "texture/tile.hpp"
#include "texture/tile_table.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

namespace dorlin {

class tile_cache {
public:
    static constexpr std::uint64_t no_limit = std::numeric_limits<std::uint64_t>::max();

    // Tile pixels come from `pixels`; everything else from the C++ heap.
    explicit tile_cache(pixel_allocator pixels = {}, std::int32_t budget_megabytes = 0)
        : budget_megabytes_(budget_megabytes), pixels_(pixels)
    {
    }
    tile_cache(const tile_cache&) = delete;
    tile_cache& operator=(const tile_cache&) = delete;
    virtual ~tile_cache();

    // The tile holding pixel (px, py) of level `level`, rendered through
    // `source` if it was not yet. Renders and allocates only on a miss.
    const tile& lookup(int level, unsigned px, unsigned py, region_renderer& source)
    {
        if (const tile* t = cached(level, px, py)) [[likely]]
            return *t;
        return lookup_uncached(level, px, py, source);
    }

    // What lookup gives without a call, inside a read section: the tile
    // when it is cached and ready; null, having done nothing, when lookup
    // would render it, wait for it or raise the highest level. The thread's
    // last tile comes first: samples run along rows and mostly stay in one
    // tile, and the remembered pointer is ready before the key is, so the
    // table's chain of loads leaves the sample's path. A tile found in the
    // table is remembered in its place; only ready tiles are.
    const tile* cached(int level, unsigned px, unsigned py)
    {
        if (level > max_level_.load(std::memory_order_relaxed)) return nullptr;
        const tile_key key = make_tile_key(level, px >> tile_shift, py >> tile_shift);
        epoch_domain& domain = epoch_domain::process();
        tile* t = static_cast<tile*>(domain.recall(epoch_domain::memo_kind::tile, this, key));
        if (!t) [[unlikely]] {
            const std::uint64_t epoch = domain.epoch();
            t = table_.find(key);
            if (!t || !t->is_ready()) return nullptr;
            domain.remember(epoch_domain::memo_kind::tile, this, key, t, epoch);
        }
        t->touch();
        return t;
    }

    // Drops every tile and every record. Renders under way finish into
    // nothing and their samples render again.
    void flush();

    // The budget for records and pixels, in megabytes; 0 is no limit. It is
    // kept each time a record or a tile's pixels are added; lowering it
    // evicts at once.
    void set_budget(std::int32_t megabytes)
    {
        if (!has_budget(megabytes)) change_budget(megabytes);
    }
    bool has_budget(std::int32_t megabytes) const
    {
        return budget_megabytes_.load(std::memory_order_relaxed) == megabytes;
    }
    std::uint64_t budget() const { return limit_of(budget_megabytes_.load(std::memory_order_relaxed)); }

    // Records x tile_record_bytes + the inner pixels of every tile holding
    // pixels: what the texture reports as its memory, and what the budget
    // counts.
    std::uint64_t memory_bytes() const { return memory_bytes_.load(std::memory_order_relaxed); }
    std::uint64_t pixel_bytes() const { return pixel_bytes_.load(std::memory_order_relaxed); }
    std::size_t record_count() const { return records_.load(std::memory_order_relaxed); }
    // The highest level looked up since the cache was made or flushed.
    int max_level() const { return max_level_.load(std::memory_order_relaxed); }
    // Tiles rendered and kept, uniform ones included, and of those the
    // uniform ones, since the last flush; tiles evicted.
    std::uint64_t rendered() const { return rendered_.load(std::memory_order_relaxed); }
    std::uint64_t uniform() const { return uniform_.load(std::memory_order_relaxed); }
    std::uint64_t evicted() const { return evicted_.load(std::memory_order_relaxed); }

    // The ready record of a tile, or null; for inspection.
    const tile* find(int level, unsigned tile_x, unsigned tile_y) const;

    // Returns once no thread is rendering or waiting for a tile of this
    // cache; with the cache unreachable, none starts again.
    void wait_for_renders() const;

private:
    // Memory unlinked under the lock, freed after it once no sampler can
    // hold it.
    struct garbage {
        std::vector<tile*> tiles;
        std::vector<tile_table::buckets*> arrays;
        bool empty() const { return tiles.empty() && arrays.empty(); }
    };

    // lookup of a tile `cached` did not give: found under the lock, rendered
    // here, or waited for while the thread already rendering it does.
    const tile& lookup_uncached(int level, unsigned px, unsigned py, region_renderer& source)
    {
        if (level > max_level_.load(std::memory_order_relaxed)) raise_max_level(level);
        const unsigned tx = px >> tile_shift, ty = py >> tile_shift;
        const tile_key key = make_tile_key(level, tx, ty);
        epoch_domain& domain = epoch_domain::process();
        const std::uint64_t epoch = domain.epoch();
        tile& t = fetch(key, level, tx, ty, source);
        domain.remember(epoch_domain::memo_kind::tile, this, key, &t, epoch);
        return t;
    }
    static std::uint64_t limit_of(std::int32_t megabytes)
    {
        return megabytes == 0 ? no_limit : std::uint64_t(std::uint32_t(megabytes)) << 20;
    }
    tile& fetch(tile_key key, int level, unsigned tile_x, unsigned tile_y, region_renderer& source);
    void raise_max_level(int level);
    void change_budget(std::int32_t megabytes);
    // Evicts until `needed` more bytes fit; under the lock.
    void make_room(std::uint64_t needed, garbage& out);
    void evict(tile* t, garbage& out);
    void account(std::int64_t record_delta, std::int64_t pixel_delta);
    void abandon(tile* t, int level);
    void release(garbage& g) const;
    void free_tile(tile* t) const;

    tile_table table_;
    clock_ring ring_;
    mutable std::mutex mutex_;
    std::condition_variable rendered_signal_; // a tile became ready or went
    std::uint64_t reserved_ = 0;              // pixels of the tiles being rendered

    std::atomic<std::int32_t> budget_megabytes_{0};
    std::atomic<std::uint64_t> memory_bytes_{0};
    std::atomic<std::uint64_t> pixel_bytes_{0};
    std::atomic<std::size_t> records_{0};
    std::atomic<int> max_level_{0};
    std::atomic<std::uint64_t> rendered_{0}, uniform_{0}, evicted_{0};
    // Threads inside fetch: rendering or waiting outside a read section.
    mutable std::atomic<std::uint32_t> fetching_{0};
    const pixel_allocator pixels_;
};

} // namespace dorlin
