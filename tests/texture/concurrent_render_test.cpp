// Tiles of one texture drawn from several threads at once: the cache of a
// busy host asks for distinct tiles of the same image from every thread
// that samples, so render_region may keep no state in the image, the
// document or the process that two renders could share. Each tile drawn
// while the others are being drawn must equal, byte for byte, the same tile
// drawn alone.
#include "base/rendering_buffer.hpp"
#include "texture/image.hpp"
#include "texture/tile.hpp"
#include "support/base/fixtures.hpp"
#include "support/texture/document_texture.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using dorlin::image;

// Level 10 is four by four tiles of 256 pixels.
constexpr int level = 10;
constexpr int tiles_a_side = 1 << (level - dorlin::tile_shift);
using dorlin::testing::render_tile;
using dorlin::testing::tile_pixels;
constexpr int target_side = dorlin::testing::tile_target_side;
constexpr int thread_count = 4;

// An example, or a fixture of the texture tests for a name with a folder.
std::unique_ptr<image> example_image(const char* name)
{
    const bool fixture = std::string(name).find('/') != std::string::npos;
    return dorlin::testing::document_texture(
        fixture ? std::string(DORLIN_FIXTURES) + "/" + name : dorlin::testing::example(name), dorlin::rgba8(0, 0, 0, 255));
}

// Every tile of the level, row by row, each drawn on its own.
std::vector<tile_pixels> serial_tiles(image& img)
{
    std::vector<tile_pixels> tiles;
    for (int ty = 0; ty < tiles_a_side; ++ty)
        for (int tx = 0; tx < tiles_a_side; ++tx) tiles.push_back(render_tile(img, level, tx, ty));
    return tiles;
}

// The tiles of one image, handed out one at a time to whichever thread asks
// next; each result lands in the slot of its tile, which only the thread
// that took the tile touches.
class tile_queue {
public:
    explicit tile_queue(image& img) : img_(img), results_(tiles_a_side * tiles_a_side) {}

    void drain()
    {
        for (int i; (i = next_.fetch_add(1)) < int(results_.size());)
            results_[std::size_t(i)] = render_tile(img_, level, i % tiles_a_side, i / tiles_a_side);
    }

    const std::vector<tile_pixels>& results() const { return results_; }

private:
    image& img_;
    std::vector<tile_pixels> results_;
    std::atomic<int> next_{0};
};

// Runs each body on a thread of its own, all released at once so that the
// renders overlap instead of following each other as the threads start.
// The first exception a body throws comes back out here.
void run_together(const std::vector<std::function<void()>>& bodies)
{
    std::latch start(std::ptrdiff_t(bodies.size()));
    std::vector<std::exception_ptr> failures(bodies.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            try {
                bodies[i]();
            } catch (...) {
                failures[i] = std::current_exception();
            }
        });
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& f : failures)
        if (f) std::rethrow_exception(f);
}

// The first byte at which two renders of a tile differ, or -1.
std::ptrdiff_t first_difference(const tile_pixels& a, const tile_pixels& b)
{
    if (a.size() != b.size()) return 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return std::ptrdiff_t(i);
    return -1;
}

void expect_same_tiles(const std::vector<tile_pixels>& serial, const std::vector<tile_pixels>& concurrent)
{
    ASSERT_EQ(concurrent.size(), serial.size());
    for (std::size_t i = 0; i < serial.size(); ++i) {
        const std::ptrdiff_t at = first_difference(serial[i], concurrent[i]);
        EXPECT_EQ(at, -1) << "tile (" << i % tiles_a_side << ", " << i / tiles_a_side << ") differs at pixel "
                          << at / dorlin::bytes_per_pixel % target_side << ", "
                          << at / dorlin::bytes_per_pixel / target_side;
    }
}

// A comparison means something only if the document drew something: some
// tile holds more than one colour.
bool some_tile_has_two_colours(const std::vector<tile_pixels>& tiles)
{
    for (const tile_pixels& t : tiles)
        for (std::size_t i = dorlin::bytes_per_pixel; i < t.size(); ++i)
            if (t[i] != t[i % dorlin::bytes_per_pixel]) return true;
    return false;
}

// Solid shapes and dashes; blur, clip path, mask and group opacity;
// gradients and patterns; text; pictures, raster and documents, and image
// filter steps.
const char* const documents[] = {"tiles.svg", "shadows.svg", "gradients.svg", "lettering.svg",
                                 "texture/culling_images.svg"};

TEST(concurrent_render, tiles_of_one_image_drawn_at_once_equal_the_tiles_drawn_alone)
{
    for (const char* name : documents) {
        SCOPED_TRACE(name);
        const std::unique_ptr<image> img = example_image(name);
        const std::vector<tile_pixels> serial = serial_tiles(*img);
        ASSERT_TRUE(some_tile_has_two_colours(serial));

        tile_queue queue(*img);
        run_together(std::vector<std::function<void()>>(thread_count, [&] { queue.drain(); }));
        expect_same_tiles(serial, queue.results());
    }
}

TEST(concurrent_render, two_images_drawn_on_two_threads_at_once_equal_their_tiles_drawn_alone)
{
    // Text and effects: what either keeps outside its own image would show.
    const std::unique_ptr<image> lettering = example_image("lettering.svg");
    const std::unique_ptr<image> shadows = example_image("shadows.svg");
    const std::vector<tile_pixels> lettering_serial = serial_tiles(*lettering);
    const std::vector<tile_pixels> shadows_serial = serial_tiles(*shadows);

    tile_queue lettering_queue(*lettering), shadows_queue(*shadows);
    run_together({[&] { lettering_queue.drain(); }, [&] { shadows_queue.drain(); }});
    {
        SCOPED_TRACE("lettering.svg");
        expect_same_tiles(lettering_serial, lettering_queue.results());
    }
    {
        SCOPED_TRACE("shadows.svg");
        expect_same_tiles(shadows_serial, shadows_queue.results());
    }
}

} // namespace
