#include "texture/tile_cache.hpp"

#include "plugin/host_interface.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace dorlin {
namespace {

// Tile pixel blocks are the host's memory, accounted under this tag.
constexpr const char* pixel_tag = "dorlin::image";

std::uint32_t word_at(const std::uint8_t* p)
{
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

std::uint32_t inner_bytes(const tile& t) { return std::uint32_t(t.view.width()) * t.view.height() * bytes_per_pixel; }

} // namespace

tile_cache::~tile_cache() { release_all(); }

void tile_cache::grow(int level)
{
    // A whole level's records are made at once, before any of its tiles is
    // rendered; the record blocks never move, so a record's handle stays good.
    const std::size_t wanted = record_count_through(level);
    while (records_.size() < wanted) records_.add(tile());
    max_level_ = level;
}

void tile_cache::render(tile& t, int level, unsigned tile_x, unsigned tile_y, region_renderer& source)
{
    const int d = tile_side(level);
    const int e = d + 2 * tile_border;
    const std::size_t block_bytes = std::size_t(e) * std::size_t(e) * bytes_per_pixel;
    auto* block = static_cast<std::uint8_t*>(mallocN(block_bytes, pixel_tag));
    if (!block) throw std::bad_alloc();

    t.view.attach(block, unsigned(e), unsigned(e), e * bytes_per_pixel);
    try {
        source.render_region(level, int(tile_x), int(tile_y), t.view);
    } catch (...) {
        t.view.attach(nullptr, 0, 0, 0);
        freeN(block);
        throw;
    }

    // Background around and between drawings often fills whole tiles,
    // borders included: such a tile keeps one pixel and costs no pixel bytes.
    const std::uint32_t first = word_at(block);
    bool same = true;
    for (std::size_t i = bytes_per_pixel; same && i < block_bytes; i += bytes_per_pixel) same = word_at(block + i) == first;

    rendered_ += 1;
    if (same) {
        std::memcpy(t.inline_pixel, &first, sizeof first);
        t.view.attach(nullptr, 0, 0, 0);
        freeN(block);
        t.pixels = t.inline_pixel;
        t.stamp = tile::uniform_stamp;
        uniform_ += 1;
        return;
    }
    const rendering_buffer whole = t.view;
    sub_view(t.view, whole, tile_border, tile_border, d + tile_border - 1, d + tile_border - 1);
    t.pixels = block;
    t.stamp = 1; // lookup stamps it with the clock
    pixel_bytes_ += inner_bytes(t);
}

void tile_cache::release(tile& t)
{
    t.view.attach(nullptr, 0, 0, 0);
    freeN(t.pixels);
    t.pixels = nullptr;
    t.stamp = tile::not_rendered;
}

void tile_cache::release_all()
{
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i].holds_pixels()) release(records_[i]);
}

void tile_cache::flush()
{
    release_all();
    records_.free_all();
    max_level_ = 0;
    clock_ = 1;
    last_check_ = 1;
    pixel_bytes_ = 0;
    rendered_ = 0;
    uniform_ = 0;
}

void tile_cache::enforce(int megabytes)
{
    if (std::uint32_t(clock_) - std::uint32_t(last_check_) < enforce_interval) return;
    last_check_ = clock_;
    const std::uint32_t limit = std::uint32_t(megabytes) << 20;

    // At very high levels under a small budget the records alone are too
    // much: start again from nothing.
    if (std::uint32_t(record_count()) * tile_record_bytes > limit / 2) {
        flush();
        return;
    }
    while (pixel_bytes_ > limit) {
        tile* oldest = least_recently_used(clock_);
        if (!oldest) break; // only uniform tiles left: nothing to gain
        pixel_bytes_ -= inner_bytes(*oldest);
        rendered_ -= 1;
        release(*oldest);
    }
    if (clock_ > renormalise_after) renormalise();
}

tile* tile_cache::least_recently_used(std::int32_t bound)
{
    if (records_.size() == 0 || rendered_ - uniform_ < 1) return nullptr;
    tile* oldest = nullptr;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        tile& t = records_[i];
        // Strictly smaller: of equal stamps the lower index stays.
        if (t.holds_pixels() && t.stamp < bound && (!oldest || t.stamp < oldest->stamp)) oldest = &t;
    }
    return oldest;
}

void tile_cache::renormalise()
{
    const tile* oldest = least_recently_used(clock_);
    if (!oldest) return;
    // Shifting every stamp and the clock alike keeps the order and makes
    // the oldest stamp 1.
    const std::int32_t m = oldest->stamp - 1;
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i].holds_pixels()) records_[i].stamp -= m;
    clock_ -= m;
}

// Renumbers the stamps of the tiles holding pixels 1, 2, 3... by age,
// equal stamps staying equal, and sets the clock just past them: the least
// recently used order and its ties are kept. It runs once per
// clock_ceiling lookups at most, so it may take its time and its memory.
void tile_cache::rebase_clock()
{
    std::vector<std::int32_t> stamps;
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i].holds_pixels()) stamps.push_back(records_[i].stamp);
    std::sort(stamps.begin(), stamps.end());
    stamps.erase(std::unique(stamps.begin(), stamps.end()), stamps.end());
    for (std::size_t i = 0; i < records_.size(); ++i) {
        tile& t = records_[i];
        if (t.holds_pixels())
            t.stamp = std::int32_t(std::lower_bound(stamps.begin(), stamps.end(), t.stamp) - stamps.begin()) + 1;
    }
    clock_ = std::int32_t(stamps.size()) + 1;
    last_check_ = clock_;
}

} // namespace dorlin
