// Settings blocks the host copies whole, image pointer included, and blocks
// that outlive a reload of the plug-in: each block answers from an image of
// its own, and an image is freed only by the block it was built for.
#include "support/plugin/hook_texture.hpp"
#include "host_allocator.hpp"

namespace {

using namespace dorlin::test;
using dorlin::host::live_blocks;
using copies = hook_test;

const char tile_tag[] = "dorlin::image";

// only_defs.svg draws nothing: the default black background, opaque.
const result_array opaque_black = {0, 0, 0, 0, 0.99609375f, 0, 0, 0};

// One way a host takes a texture away from its image.
struct leaving_case {
    const char* how;
    void (*leave)(plugin_settings& block);
    result_array answer; // what the block answers afterwards
};

result_array sample_block(plugin_settings& block, float x, float y)
{
    result_array r;
    r.fill(-1.0f);
    const float coord[3] = {x, y, 0};
    loaded_plugin().info().sample(0, &block, coord, nullptr, nullptr, r.data());
    return r;
}

const leaving_case leaving_cases[] = {
    {"sampled while switched off",
     [](plugin_settings& b) {
         b.enable = 0;
         sample_block(b, -0.5f, 0);
     },
     transparent_black},
    {"switched off through the instance hook",
     [](plugin_settings& b) {
         b.enable = 0;
         loaded_plugin().info().instance(&b);
     },
     transparent_black},
    {"given another file",
     [](plugin_settings& b) { dorlin::host::set_file_name(b, plugin_fixture("only_defs.svg")); }, opaque_black},
};

TEST_F(copies, each_copy_of_a_block_leaves_the_other_its_image)
{
    // half_red.svg is red on its left half: the sample at (-0.5, 0) is opaque
    // red whichever block reads it.
    for (const leaving_case& c : leaving_cases) {
        for (bool copy_leaves_first : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.how << (copy_leaves_first ? ", the copy first" : ", the original first"));
            s = loaded_plugin().default_settings();
            open("half_red.svg");
            ASSERT_EQ(sample(-0.5f, 0), opaque_red);
            ASSERT_GT(live_blocks(tile_tag), 0u);
            plugin_settings copy = s;

            plugin_settings& leaving = copy_leaves_first ? copy : s;
            plugin_settings& staying = copy_leaves_first ? s : copy;
            c.leave(leaving);
            EXPECT_EQ(sample_block(leaving, -0.5f, 0), c.answer);
            EXPECT_EQ(sample_block(staying, -0.5f, 0), opaque_red);
            EXPECT_EQ(staying.enable, 1);
            EXPECT_GT(live_blocks(tile_tag), 0u) << "the staying block's tiles are held";

            // Now the other one goes too; then nothing is held.
            c.leave(staying);
            EXPECT_EQ(sample_block(staying, -0.5f, 0), c.answer);
            EXPECT_EQ(sample_block(leaving, -0.5f, 0), c.answer);
            drop(copy);
            drop(s);
            EXPECT_EQ(live_blocks(tile_tag), 0u);
        }
    }
}

TEST_F(copies, a_copy_switched_on_builds_its_own_image)
{
    open("half_red.svg");
    sample(-0.5f, 0);
    plugin_settings copy = s;
    loaded_plugin().info().instance(&copy);
    EXPECT_NE(copy.instance, nullptr);
    EXPECT_NE(copy.instance, s.instance);
    EXPECT_EQ(sample_block(copy, -0.5f, 0), opaque_red);
    drop(copy);
    EXPECT_EQ(sample(-0.5f, 0), opaque_red);
}

TEST_F(copies, reloads_free_the_images_they_replace)
{
    // squares.svg has shapes in each of the four 256-pixel tiles of level 9
    // (the default), so the four quadrant centres keep four tiles in one
    // image.
    open("squares.svg");
    const float quadrants[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
    for (int reload = 0; reload <= 200; ++reload) {
        if (reload > 0) info().init();
        for (const auto& q : quadrants) sample(q[0], q[1]);
    }
    EXPECT_EQ(s.enable, 1);
    EXPECT_EQ(live_blocks(tile_tag), 4u);
    drop(s);
    EXPECT_EQ(live_blocks(tile_tag), 0u);
}

TEST_F(copies, a_pointer_the_module_never_built_is_neither_read_nor_freed)
{
    // A block saved by an earlier run of the host comes back holding a
    // pointer into nothing this process allocated.
    alignas(16) static unsigned char not_an_image[4096];
    open("half_red.svg");
    s.instance = not_an_image;
    EXPECT_EQ(sample(-0.5f, 0), opaque_red);
    EXPECT_NE(s.instance, static_cast<void*>(not_an_image));

    plugin_settings stale = s;
    stale.instance = not_an_image;
    drop(stale);
    EXPECT_EQ(stale.instance, nullptr);
}

} // namespace
