// When the sample and instance hooks build, keep, rebuild and drop a
// texture's image, through the loaded plug-in.
#include "support/plugin/hook_texture.hpp"
#include "host_allocator.hpp"

#include <cstring>

namespace {

using namespace dorlin::test;
using lifecycle = hook_test;

TEST_F(lifecycle, a_new_texture_answers_transparent_black)
{
    EXPECT_EQ(s.enable, 0);
    EXPECT_EQ(sample(0, 0), transparent_black);
    EXPECT_EQ(returned, 3);
    EXPECT_EQ(s.instance, nullptr);
}

TEST_F(lifecycle, an_empty_file_name_is_red_without_a_message_and_stays_enabled)
{
    open("");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(sample(0, 0), opaque_red);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(returned, 3);
    EXPECT_EQ(s.enable, 1);
    EXPECT_NE(s.instance, nullptr);
}

TEST_F(lifecycle, switching_off_frees_the_image_and_its_tiles)
{
    open("squares.svg");
    sample(-0.5f, 0.5f);
    ASSERT_NE(s.instance, nullptr);
    EXPECT_GT(dorlin::host::live_blocks("dorlin::image"), 0u);
    s.enable = 0;
    EXPECT_EQ(sample(-0.5f, 0.5f), transparent_black);
    EXPECT_EQ(s.instance, nullptr);
    EXPECT_EQ(s.memory_used, 0);
    EXPECT_EQ(dorlin::host::live_blocks("dorlin::image"), 0u);
}

TEST_F(lifecycle, instance_hook_builds_when_enabled_and_drops_when_disabled)
{
    open("only_defs.svg");
    s.memory_used = 7;
    info().instance(&s);
    EXPECT_NE(s.instance, nullptr);
    EXPECT_EQ(s.memory_used, 0);
    s.enable = 0;
    info().instance(&s);
    EXPECT_EQ(s.instance, nullptr);
}

TEST_F(lifecycle, a_new_file_name_rebuilds_the_image)
{
    open("only_defs.svg");
    sample(0, 0);
    ASSERT_EQ(s.enable, 1);
    dorlin::host::set_file_name(s, plugin_fixture("missing.svg"));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(sample(0, 0), opaque_red);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("Couldn't open file"), std::string::npos);
}

TEST_F(lifecycle, bytes_after_the_end_of_the_file_name_keep_the_image)
{
    // The name ends at its first zero: what a longer name left behind it
    // in the field is not part of it.
    open("only_defs.svg");
    sample(0, 0);
    void* before = s.instance;
    ASSERT_NE(before, nullptr);
    const std::size_t end = std::strlen(s.file_name);
    ASSERT_LT(end + 2, sizeof s.file_name);
    s.file_name[end + 1] = 'x';
    s.file_name[sizeof s.file_name - 1] = 'y';
    // A new image would draw its tile again, from the host's allocator.
    const std::size_t allocations = dorlin::host::allocation_count();
    EXPECT_EQ(sample(0, 0), (result_array{0, 0, 0, 0, 0.99609375f, 0, 0, 0}));
    EXPECT_EQ(s.instance, before);
    EXPECT_EQ(dorlin::host::allocation_count(), allocations);
}

TEST_F(lifecycle, after_a_reload_the_next_sample_builds_a_new_image_in_place_of_the_old_one)
{
    open("only_defs.svg");
    sample(0, 0);
    void* before = s.instance;
    ASSERT_NE(before, nullptr);
    info().init();
    sample(0, 0);
    EXPECT_NE(s.instance, nullptr);
    EXPECT_NE(s.instance, before);
    // A second sample keeps the new image: the reload flag went down.
    void* after = s.instance;
    sample(0, 0);
    EXPECT_EQ(s.instance, after);
    // The module freed the old image; a block still holding its pointer
    // drops nothing.
    plugin_settings old = s;
    old.instance = before;
    drop(old);
}

TEST_F(lifecycle, a_rebuild_that_fails_lets_the_old_pointer_go)
{
    // A block copied from another texture shares that texture's image; a
    // build that fails must not leave it there for the disabled copy to
    // destroy.
    open("only_defs.svg");
    sample(0, 0);
    plugin_settings copy = s;
    dorlin::host::set_file_name(copy, plugin_fixture("missing.svg"));
    ::testing::internal::CaptureStdout();
    info().instance(&copy);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("Couldn't open file"), std::string::npos);
    EXPECT_EQ(copy.enable, 0);
    EXPECT_EQ(copy.instance, nullptr);
    const float centre[2] = {0, 0};
    result_array answer;
    info().sample(0, &copy, centre, nullptr, nullptr, answer.data());
    EXPECT_EQ(answer, opaque_red);
    // The original still has its image and answers from it.
    info().callback(0);
    EXPECT_NE(s.instance, nullptr);
    EXPECT_EQ(sample(0, 0), (result_array{0, 0, 0, 0, 0.99609375f, 0, 0, 0}));
}

} // namespace
