// The tile a thread remembers from its last lookup in a read section: used
// again only while it is still the cache's tile for that key, so that what
// happens to the cache between two samples of one tile shows in the second.
#include "texture/epoch_domain.hpp"
#include "texture/tile_cache.hpp"

#include "support/texture/tile_test_renderers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>

namespace {

using dorlin::read_section;
using dorlin::tile;
using dorlin::tile_cache;
using dorlin::testing::grey;
using dorlin::testing::pattern_renderer;

// The blue byte of the first inner pixel of a tile.
int first_byte(const tile& t) { return t.uniform() ? t.inline_pixel[0] : t.view.row_ptr(0)[0]; }

// The tile holding pixel (0, 0) of level 10 looked up as a sample does, in
// a section of its own: its first byte.
int sample_first_byte(tile_cache& cache, pattern_renderer& source)
{
    read_section section;
    return first_byte(cache.lookup(10, 0, 0, source));
}

struct between_case {
    const char* what;
    std::function<void(tile_cache&, pattern_renderer&)> happen;
    bool drawn_again;
};

TEST(last_tile, a_tile_unlinked_between_two_samples_is_looked_up_again)
{
    // Pixel (x, y) is grey (x + y + shade): the first inner pixel shows the
    // shade the tile was drawn with, and the shade changes between samples.
    int shade = 10;
    pattern_renderer source([&](int, int x, int y) { return grey((x + y + shade) & 255); });
    const between_case cases[] = {
        {"nothing", [](tile_cache&, pattern_renderer&) {}, false},
        {"another tile sampled",
         [](tile_cache& c, pattern_renderer& s) {
             read_section section;
             c.lookup(10, 256, 0, s);
         },
         false},
        {"a flush", [](tile_cache& c, pattern_renderer&) { c.flush(); }, true},
        {"a budget that evicts it",
         [](tile_cache& c, pattern_renderer& s) {
             // 1 MB holds three tiles of pixels; eight pass through it.
             c.set_budget(1);
             for (unsigned i = 1; i <= 8; ++i) c.lookup(10, (i % 4) * 256, (i / 4) * 256, s);
             ASSERT_EQ(c.find(10, 0, 0), nullptr);
         },
         true},
    };
    for (const between_case& c : cases) {
        SCOPED_TRACE(c.what);
        tile_cache cache;
        shade = 10;
        EXPECT_EQ(sample_first_byte(cache, source), 10);
        shade = 20;
        c.happen(cache, source);
        shade = 30;
        EXPECT_EQ(sample_first_byte(cache, source), c.drawn_again ? 30 : 10);
    }
}

TEST(last_tile, each_cache_answers_from_its_own_tiles)
{
    // Two caches read in turn under one key, and a cache made again in the
    // storage of one just destroyed: each sample shows its own cache's source.
    pattern_renderer dark([](int, int, int) { return grey(40); });
    pattern_renderer light([](int, int, int) { return grey(200); });
    pattern_renderer mid([](int, int, int) { return grey(120); });
    tile_cache a, b;
    EXPECT_EQ(sample_first_byte(a, dark), 40);
    EXPECT_EQ(sample_first_byte(b, light), 200);
    EXPECT_EQ(sample_first_byte(a, dark), 40);

    std::optional<tile_cache> place;
    place.emplace();
    const void* first_address = &*place;
    EXPECT_EQ(sample_first_byte(*place, dark), 40);
    place.reset();
    place.emplace();
    ASSERT_EQ(static_cast<const void*>(&*place), first_address);
    EXPECT_EQ(sample_first_byte(*place, mid), 120);
}

} // namespace
