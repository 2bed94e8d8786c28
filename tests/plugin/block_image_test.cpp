// The image of one settings block: what it takes from the block (the
// document its 63-character file-name field names, the background from
// "Bkgnd" and "Alpha: ", the "Mem Max" budget) and where its tiles live
// (the host's memory, under the plug-in's tag).
#include "host_allocator.hpp"
#include "texture_options.hpp"
#include "plugin/block_image.hpp"
#include "base/exception.hpp"
#include "texture/epoch_domain.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using dorlin::plugin::block_image;

// A block naming the document at `path`, shortened as the host does to fit
// the field.
plugin_settings block_for(const std::string& path)
{
    plugin_settings s{};
    s.enable = 1;
    s.alpha = 1.0f;
    dorlin::host::set_file_name(s, path);
    return s;
}

struct background_case {
    std::uint8_t red, green, blue;
    float alpha;
    dorlin::packed_argb colour;
};

TEST(block_image, the_background_is_bkgnd_with_an_alpha_below_one_as_its_opacity)
{
    // Opacity a is alpha a * 255 rounded: 0.5 gives 128, 0.25 gives 64.
    const background_case cases[] = {
        {1, 2, 3, 0.5f, 0x80010203u},   {10, 20, 30, 1.0f, 0xFF0A141Eu}, {10, 20, 30, 2.0f, 0xFF0A141Eu},
        {255, 0, 0, 0.0f, 0x00FF0000u}, {0, 0, 255, 0.25f, 0x400000FFu},
    };
    for (const background_case& c : cases) {
        SCOPED_TRACE(c.alpha);
        plugin_settings s = block_for("");
        s.background[0] = c.red;
        s.background[1] = c.green;
        s.background[2] = c.blue;
        s.alpha = c.alpha;
        const block_image built(s);
        EXPECT_FALSE(built.is_valid());
        EXPECT_EQ(dorlin::pack_argb(built.engine().background()), c.colour);
        EXPECT_TRUE(built.has_background_fields(block_image::background_fields(s)));

        // The same fields set on a standing image give the same colour.
        block_image standing(block_for(""));
        standing.set_background_fields(block_image::background_fields(s));
        EXPECT_EQ(dorlin::pack_argb(standing.engine().background()), c.colour);
        EXPECT_TRUE(standing.has_background_fields(block_image::background_fields(s)));
    }
}

TEST(block_image, the_file_name_is_read_up_to_its_63rd_character)
{
    // A field with no zero in it: the last byte is never part of the name.
    const std::string name(64, 'n');
    plugin_settings s = block_for("");
    std::memcpy(s.file_name, name.data(), sizeof s.file_name);
    try {
        block_image img(s);
        FAIL() << "no exception";
    } catch (const dorlin::document_error& e) {
        EXPECT_EQ(std::string(e.msg()), "Couldn't open file " + name.substr(0, 63));
    }
}

TEST(block_image, its_name_is_kept_zero_filled_and_its_budget_is_mem_max)
{
    plugin_settings s = block_for(std::string(DORLIN_FIXTURES) + "/texture/sized.svg");
    s.file_name[sizeof s.file_name - 1] = 'x'; // after the name's zero: not the name
    s.memory_max = 7;
    const block_image img(s);
    EXPECT_TRUE(img.is_valid());
    EXPECT_STREQ(img.file_name(), s.file_name);
    for (std::size_t i = std::strlen(s.file_name); i < sizeof s.file_name; ++i) EXPECT_EQ(img.file_name()[i], 0) << i;
    EXPECT_TRUE(const_cast<block_image&>(img).cache().has_budget(7));
}

TEST(block_image, its_tiles_are_the_hosts_memory_until_it_goes)
{
    const char tag[] = "dorlin::image";
    const std::size_t before = dorlin::host::live_blocks(tag), bytes_before = dorlin::host::live_bytes(tag);
    {
        block_image img(block_for(std::string(DORLIN_FIXTURES) + "/texture/sized.svg"));
        ASSERT_TRUE(img.is_valid());
        {
            // Level 3: blue and white inside, the black background around.
            dorlin::read_section section;
            img.cache().lookup(3, 0, 0, img.engine());
        }
        EXPECT_EQ(dorlin::host::live_blocks(tag), before + 1);
        EXPECT_EQ(dorlin::host::live_bytes(tag), bytes_before + 20 * 20 * 4) << "8 pixels and the border";
    }
    EXPECT_EQ(dorlin::host::live_blocks(tag), before);
}

} // namespace
