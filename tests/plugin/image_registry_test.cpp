// Which block an image belongs to, as the registry of the images the front
// end built answers it, for single blocks, copies, foreign pointers and
// blocks built and dropped on several threads at once.
#include "plugin/image_registry.hpp"
#include "plugin/block_image.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using dorlin::plugin::image_registry;

// With no file named an image reads nothing: cheap to build by the hundred.
plugin_settings unnamed_block()
{
    plugin_settings s{};
    s.enable = 1;
    s.alpha = 1.0f;
    return s;
}

TEST(image_registry, an_image_answers_only_to_the_block_it_was_built_for)
{
    image_registry registry;
    plugin_settings a = unnamed_block();
    a.instance = registry.build(a);
    ASSERT_NE(a.instance, nullptr);
    EXPECT_EQ(registry.own_image(a), a.instance);

    plugin_settings copy = a;
    EXPECT_EQ(registry.own_image(copy), nullptr);
    registry.release(copy, copy.instance);
    EXPECT_EQ(registry.own_image(a), a.instance) << "a copy frees nothing";

    registry.release(a, a.instance);
    EXPECT_EQ(registry.own_image(a), nullptr) << "released";
    registry.release(a, a.instance); // a second time: nothing left to free
}

TEST(image_registry, pointers_it_never_handed_out_are_no_images)
{
    image_registry registry;
    plugin_settings a = unnamed_block();
    a.instance = registry.build(a);
    ASSERT_NE(a.instance, nullptr);
    void* built = a.instance;

    static unsigned char elsewhere[sizeof(dorlin::plugin::block_image)];
    const struct {
        const char* what;
        void* pointer;
    } cases[] = {
        {"null", nullptr},
        {"static storage", elsewhere},
        {"inside an image", static_cast<unsigned char*>(built) + 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plugin_settings b = a;
        b.instance = c.pointer;
        EXPECT_EQ(registry.own_image(b), nullptr);
        registry.release(b, c.pointer);
    }
    EXPECT_EQ(registry.own_image(a), built);
    registry.release(a, built);
}

TEST(image_registry, blocks_built_and_dropped_on_several_threads)
{
    // More images at once than the first stretch of storage holds, so the
    // storage grows while other threads look images up.
    image_registry registry;
    constexpr int threads = 4, blocks_per_thread = 12, rounds = 200;
    std::vector<std::thread> running;
    std::vector<int> mistakes(threads, 0);
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            std::vector<plugin_settings> blocks(blocks_per_thread, unnamed_block());
            for (int round = 0; round < rounds; ++round) {
                for (plugin_settings& b : blocks) b.instance = registry.build(b);
                for (plugin_settings& b : blocks) {
                    plugin_settings copy = b;
                    mistakes[t] += registry.own_image(b) != b.instance || registry.own_image(copy) != nullptr;
                }
                for (plugin_settings& b : blocks) registry.release(b, b.instance);
                for (plugin_settings& b : blocks) mistakes[t] += registry.own_image(b) != nullptr;
            }
        });
    }
    for (std::thread& t : running) t.join();
    for (int t = 0; t < threads; ++t) EXPECT_EQ(mistakes[t], 0) << "thread " << t;
}

} // namespace
