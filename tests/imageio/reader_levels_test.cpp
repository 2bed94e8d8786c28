// What a reader describes: one subimage of MIP levels from the finest
// level asked for down to 1 x 1, each 4 channels of bytes in 256-pixel
// tiles; and which finest level it takes from the open's configuration,
// the environment and the default.
#include "module_reader.hpp"

#include <cstdlib>

namespace {

using namespace dorlin::test;

// The finest level asked for, the environment variable's text (null: not
// set) and the finest level the reader then has. Asking is clamped to 8 to
// 24, and the engine draws levels up to 16, so 16 is the most a reader has.
struct finest_case {
    int configured; // -1: not configured
    const char* environment;
    int finest;
};

const finest_case finest_cases[] = {
    {-1, nullptr, 14}, {10, nullptr, 10}, {8, nullptr, 8},   {3, nullptr, 8},   {24, nullptr, 24},
    {30, nullptr, 24}, {-1, "12", 12},    {9, "12", 9},      {-1, "junk", 14},  {-1, "12px", 14},
    {-1, "2", 8},      {-1, "99", 24},    {-1, "", 14},
};

class environment_level {
public:
    explicit environment_level(const char* text)
    {
        if (text) setenv("DORLIN_IMAGEIO_MAXLEVEL", text, 1);
        else unsetenv("DORLIN_IMAGEIO_MAXLEVEL");
    }
    ~environment_level() { unsetenv("DORLIN_IMAGEIO_MAXLEVEL"); }
};

int mip_level_count(OIIO::ImageInput& in)
{
    int n = 0;
    while (in.seek_subimage(0, n)) ++n;
    return n;
}

TEST(imageio_levels, the_finest_level_comes_from_the_configuration_then_the_environment_then_fourteen)
{
    for (const finest_case& c : finest_cases) {
        const environment_level env(c.environment);
        auto in = open_reader(imageio_fixture("opaque_square.svg"), c.configured);
        ASSERT_TRUE(in);
        const std::string label = std::to_string(c.configured) + " / " + (c.environment ? c.environment : "unset");
        EXPECT_EQ(in->spec_dimensions(0, 0).width, 1 << c.finest) << label;
        EXPECT_EQ(mip_level_count(*in), c.finest + 1) << label;
    }
}

TEST(imageio_levels, every_level_is_half_the_last_down_to_one_pixel_in_256_pixel_tiles_of_four_bytes)
{
    auto in = open_reader(example("tiles.svg"), 10);
    ASSERT_TRUE(in);
    EXPECT_FALSE(in->seek_subimage(1, 0));
    EXPECT_EQ(in->spec_dimensions(1, 0).format, OIIO::TypeDesc::UNKNOWN);
    EXPECT_EQ(in->spec_dimensions(0, 11).format, OIIO::TypeDesc::UNKNOWN);
    for (int mip = 0; mip <= 10; ++mip) {
        const int side = 1024 >> mip;
        OIIO::ImageSpec described;
        ASSERT_TRUE(in->seek_subimage(0, mip, described));
        for (const OIIO::ImageSpec& s : {described, in->spec_dimensions(0, mip)}) {
            EXPECT_EQ(s.width, side) << mip;
            EXPECT_EQ(s.height, side) << mip;
            EXPECT_EQ(s.full_width, side) << mip;
            EXPECT_EQ(s.x, 0);
            EXPECT_EQ(s.y, 0);
            EXPECT_EQ(s.depth, 1);
            EXPECT_EQ(s.tile_width, 256) << mip;
            EXPECT_EQ(s.tile_height, 256) << mip;
            EXPECT_EQ(s.nchannels, 4);
            EXPECT_EQ(s.format, OIIO::TypeDesc::UINT8);
        }
        EXPECT_EQ(in->current_miplevel(), mip);
        const OIIO::ImageSpec& s = described;
        EXPECT_EQ(s.width, side);
        EXPECT_EQ(s.alpha_channel, 3);
        ASSERT_EQ(s.channelnames.size(), 4u);
        EXPECT_EQ(s.channelnames[0], "R");
        EXPECT_EQ(s.channelnames[3], "A");
        EXPECT_EQ(s.get_string_attribute("oiio:ColorSpace"), "sRGB");
        // Associated alpha, as the reader's pixels are.
        EXPECT_EQ(s.get_int_attribute("oiio:UnassociatedAlpha", 0), 0);
        // The document's size: the box of document space the square shows.
        const OIIO::ParamValue* box = s.find_attribute("dorlin:texture_box");
        ASSERT_TRUE(box);
        ASSERT_EQ(box->type(), OIIO::TypeDesc(OIIO::TypeDesc::FLOAT, 4));
        const float* b = static_cast<const float*>(box->data());
        EXPECT_EQ(b[0], 0.0f);
        EXPECT_EQ(b[1], 0.0f);
        EXPECT_EQ(b[2], 512.0f);
        EXPECT_EQ(b[3], 512.0f);
    }
}

TEST(imageio_levels, a_tile_that_is_not_there_is_refused)
{
    auto in = open_reader(example("tiles.svg"), 9);
    ASSERT_TRUE(in);
    pixel_block p(read_tile_bytes);
    struct place {
        int mip, x, y;
    };
    for (const place t : {place{0, 512, 0}, place{0, 0, 512}, place{0, 128, 0}, place{1, 256, 0}, place{10, 0, 0},
                          place{-1, 0, 0}, place{0, -256, 0}})
        EXPECT_FALSE(in->read_native_tile(0, t.mip, t.x, t.y, 0, p.data())) << t.mip << " " << t.x << " " << t.y;
    EXPECT_FALSE(in->read_native_tile(1, 0, 0, 0, 0, p.data()));
    EXPECT_FALSE(in->read_native_tile(0, 0, 0, 0, 1, p.data()));
}

} // namespace

// The size a document gives itself, as the file says it; none for a
// document without one, whose drawing's bounds frame the square instead.
struct size_case {
    const char* path;
    bool sized;
    float width, height;
    float box[4];
};

TEST(imageio_levels, every_level_names_the_width_and_height_the_document_gives_itself)
{
    const size_case cases[] = {
        {"examples/tiles.svg", true, 512, 512, {0, 0, 512, 512}},
        // The view box frames the texture; width and height stay the page's.
        {"tests/fixtures/imageio/wide_page.svg", true, 300, 200, {0, 0, 30, 20}},
        {"tests/fixtures/imageio/unsized_drawing.svg", false, 0, 0, {10, 20, 50, 80}},
    };
    for (const size_case& c : cases) {
        auto in = open_reader(c.path, 9);
        ASSERT_TRUE(in);
        for (int mip : {0, 9}) {
            OIIO::ImageSpec s;
            ASSERT_TRUE(in->seek_subimage(0, mip, s));
            const OIIO::ParamValue* width = s.find_attribute("dorlin:width", OIIO::TypeFloat);
            const OIIO::ParamValue* height = s.find_attribute("dorlin:height", OIIO::TypeFloat);
            ASSERT_EQ(width != nullptr, c.sized) << c.path;
            ASSERT_EQ(height != nullptr, c.sized) << c.path;
            if (c.sized) {
                EXPECT_EQ(width->get_float(), c.width) << c.path;
                EXPECT_EQ(height->get_float(), c.height) << c.path;
            }
            const OIIO::ParamValue* box = s.find_attribute("dorlin:texture_box");
            ASSERT_TRUE(box);
            const float* b = static_cast<const float*>(box->data());
            for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], c.box[i]) << c.path << " " << i;
        }
    }
}
