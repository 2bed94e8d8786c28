// One reader, many threads: every tile read at once on several threads is
// the tile read alone.
#include "module_reader.hpp"

#include <atomic>
#include <thread>

namespace {

using namespace dorlin::test;

struct tile_place {
    int mip, x, y;
};

TEST(imageio_threads, tiles_read_on_several_threads_at_once_equal_the_tiles_read_alone)
{
    constexpr int finest = 10;
    auto in = open_reader(example("shadows.svg"), finest);
    ASSERT_TRUE(in);
    std::vector<tile_place> places;
    for (int mip = 0; mip <= finest; ++mip) {
        const int side = 1 << (finest - mip);
        for (int y = 0; y < side; y += read_tile_side)
            for (int x = 0; x < side; x += read_tile_side) places.push_back({mip, x, y});
    }
    std::vector<pixel_block> alone;
    for (const tile_place& p : places) alone.push_back(read_tile(*in, p.mip, p.x, p.y));

    constexpr int thread_count = 6;
    constexpr int rounds = 2;
    std::atomic<int> differing{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t)
        threads.emplace_back([&, t] {
            // Each thread starts at a different tile, so different tiles
            // and the same tile are both read at once.
            for (std::size_t i = 0; i < places.size() * rounds; ++i) {
                const std::size_t k = (i + std::size_t(t) * 3) % places.size();
                const tile_place& at = places[k];
                if (read_tile(*in, at.mip, at.x, at.y) != alone[k]) ++differing;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(differing.load(), 0);
}

} // namespace
