#include "texture/tile_cache.hpp"

#include "texture/epoch_domain.hpp"

#include <cstring>
#include <new>
#include <thread>

namespace dorlin {
namespace {

std::uint32_t word_at(const std::uint8_t* p)
{
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// A tile drawn with its border into a block of its own, outside the lock.
struct rendered_block {
    std::uint8_t* block;
    rendering_buffer whole;
    bool uniform;
    std::uint32_t first;
};

rendered_block render_block(int level, unsigned tile_x, unsigned tile_y, region_renderer& source,
                            const pixel_allocator& pixels)
{
    const int d = tile_side(level);
    const int e = d + 2 * tile_border;
    const std::size_t block_bytes = std::size_t(e) * std::size_t(e) * bytes_per_pixel;
    auto* block = static_cast<std::uint8_t*>(pixels.allocate(block_bytes));
    if (!block) throw std::bad_alloc();
    rendering_buffer whole(block, unsigned(e), unsigned(e), e * bytes_per_pixel);
    try {
        source.render_region(level, int(tile_x), int(tile_y), whole);
    } catch (...) {
        pixels.release(block);
        throw;
    }
    // Background around and between drawings often fills whole tiles,
    // borders included: such a tile keeps one pixel and costs no pixel bytes.
    const std::uint32_t first = word_at(block);
    bool same = true;
    for (std::size_t i = bytes_per_pixel; same && i < block_bytes; i += bytes_per_pixel) same = word_at(block + i) == first;
    if (same) {
        pixels.release(block);
        block = nullptr;
    }
    return {block, whole, same, first};
}

// Counts a thread into fetch for its whole stay.
class fetch_count {
public:
    explicit fetch_count(std::atomic<std::uint32_t>& c) : count_(c) { count_.fetch_add(1, std::memory_order_relaxed); }
    ~fetch_count() { count_.fetch_sub(1, std::memory_order_release); }

private:
    std::atomic<std::uint32_t>& count_;
};

} // namespace

tile_cache::~tile_cache()
{
    // The tiles go without a synchronize (no reader is left), and another
    // cache may be made at this address: no thread's memo may name them.
    epoch_domain::process().forget_all();
    std::vector<tile*> all;
    table_.unlink_all(all);
    for (tile* t : all) free_tile(t);
}

void tile_cache::free_tile(tile* t) const
{
    if (t->holds_pixels()) pixels_.release(t->pixels);
    delete t;
}

void tile_cache::release(garbage& g) const
{
    if (g.empty()) return;
    epoch_domain::process().synchronize();
    for (tile* t : g.tiles) free_tile(t);
    for (tile_table::buckets* b : g.arrays) tile_table::free_buckets(b);
    g.tiles.clear();
    g.arrays.clear();
}

void tile_cache::raise_max_level(int level)
{
    int seen = max_level_.load(std::memory_order_relaxed);
    while (level > seen && !max_level_.compare_exchange_weak(seen, level, std::memory_order_relaxed)) {
    }
}

void tile_cache::account(std::int64_t record_delta, std::int64_t pixel_delta)
{
    records_.store(std::size_t(std::int64_t(records_.load(std::memory_order_relaxed)) + record_delta),
                   std::memory_order_relaxed);
    pixel_bytes_.store(std::uint64_t(std::int64_t(pixel_bytes_.load(std::memory_order_relaxed)) + pixel_delta),
                       std::memory_order_relaxed);
    memory_bytes_.store(records_.load(std::memory_order_relaxed) * tile_record_bytes +
                            pixel_bytes_.load(std::memory_order_relaxed),
                        std::memory_order_relaxed);
}

void tile_cache::evict(tile* t, garbage& out)
{
    table_.unlink(t);
    ring_.remove(t);
    account(-1, t->holds_pixels() ? -std::int64_t(t->view.width()) * t->view.height() * bytes_per_pixel : 0);
    rendered_.fetch_sub(1, std::memory_order_relaxed);
    if (t->uniform()) uniform_.fetch_sub(1, std::memory_order_relaxed);
    evicted_.fetch_add(1, std::memory_order_relaxed);
    out.tiles.push_back(t);
}

void tile_cache::make_room(std::uint64_t needed, garbage& out)
{
    const std::uint64_t limit = budget();
    if (limit == no_limit) return;
    while (memory_bytes() + reserved_ + needed > limit) {
        tile* victim = ring_.pick();
        if (!victim) return; // only tiles being rendered: nothing to gain now
        evict(victim, out);
    }
}

tile& tile_cache::fetch(tile_key key, int level, unsigned tile_x, unsigned tile_y, region_renderer& source)
{
    // Counted while still in the read section, so that whoever destroys the
    // cache sees this thread before it can no longer see it in a section.
    fetch_count counted(fetching_);
    section_pause pause;
    const std::uint64_t pixels = tile_pixel_bytes(level);
    std::unique_lock lock(mutex_);
    for (;;) {
        tile* t = table_.find(key); // exact under the lock
        if (t && t->is_ready()) {
            t->touch();
            pause.resume(); // before anyone can evict it
            return *t;
        }
        if (t) {
            // Another thread is rendering it.
            rendered_signal_.wait(lock);
            continue;
        }

        // The record and room for its pixels first: then the tile fits
        // whatever it turns out to be.
        garbage unlinked;
        make_room(tile_record_bytes + pixels, unlinked);
        t = new tile(key);
        table_.insert(t, unlinked.arrays);
        account(1, 0);
        reserved_ += pixels;
        lock.unlock();
        release(unlinked); // before this thread allocates its block

        rendered_block r;
        try {
            r = render_block(level, tile_x, tile_y, source, pixels_);
        } catch (...) {
            abandon(t, level);
            throw;
        }

        lock.lock();
        reserved_ -= pixels;
        if (t->dropped) {
            // Flushed while it was drawn (a new background): draw it again.
            lock.unlock();
            if (r.block) pixels_.release(r.block);
            garbage gone;
            gone.tiles.push_back(t);
            release(gone);
            lock.lock();
            continue;
        }
        if (r.uniform) {
            std::memcpy(t->inline_pixel, &r.first, sizeof r.first);
            t->pixels = t->inline_pixel;
            uniform_.fetch_add(1, std::memory_order_relaxed);
        } else {
            const int d = tile_side(level);
            sub_view(t->view, r.whole, tile_border, tile_border, d + tile_border - 1, d + tile_border - 1);
            t->pixels = r.block;
            account(0, std::int64_t(pixels));
        }
        rendered_.fetch_add(1, std::memory_order_relaxed);
        ring_.insert(t);
        t->state.store(tile::ready, std::memory_order_release);
        rendered_signal_.notify_all();
        pause.resume();
        return *t;
    }
}

void tile_cache::abandon(tile* t, int level)
{
    {
        std::lock_guard lock(mutex_);
        reserved_ -= tile_pixel_bytes(level);
        if (!t->dropped) {
            table_.unlink(t);
            account(-1, 0);
        }
        rendered_signal_.notify_all();
    }
    garbage gone;
    gone.tiles.push_back(t);
    release(gone);
}

void tile_cache::flush()
{
    section_pause pause;
    garbage unlinked;
    {
        std::lock_guard lock(mutex_);
        std::vector<tile*> all;
        table_.unlink_all(all);
        for (tile* t : all) {
            if (t->is_ready()) {
                ring_.remove(t);
                unlinked.tiles.push_back(t);
            } else {
                t->dropped = true; // its renderer frees it
            }
        }
        account(-std::int64_t(records_.load(std::memory_order_relaxed)),
                -std::int64_t(pixel_bytes_.load(std::memory_order_relaxed)));
        max_level_.store(0, std::memory_order_relaxed);
        rendered_.store(0, std::memory_order_relaxed);
        uniform_.store(0, std::memory_order_relaxed);
        rendered_signal_.notify_all();
    }
    release(unlinked);
}

void tile_cache::change_budget(std::int32_t megabytes)
{
    section_pause pause;
    garbage unlinked;
    {
        std::lock_guard lock(mutex_);
        budget_megabytes_.store(megabytes, std::memory_order_relaxed);
        make_room(0, unlinked);
    }
    release(unlinked);
}

const tile* tile_cache::find(int level, unsigned tile_x, unsigned tile_y) const
{
    const tile* t = table_.find(make_tile_key(level, tile_x, tile_y));
    return t && t->is_ready() ? t : nullptr;
}

void tile_cache::wait_for_renders() const
{
    while (fetching_.load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

} // namespace dorlin
