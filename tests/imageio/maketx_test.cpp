// maketx, which passes no configuration, turns a document into a texture
// file at the finest level the environment names: its top level holds the
// reader's pixels.
#include "module_reader.hpp"

#include <cstdlib>
#include <filesystem>

namespace {

using namespace dorlin::test;

TEST(imageio_maketx, maketx_writes_the_finest_level_the_environment_names)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The tool is not instrumented; an instrumented module can't load into it.
    GTEST_SKIP() << "maketx loads only an uninstrumented module";
#endif
    const std::string out = std::string(DORLIN_TEST_OUTPUT) + "/tiles-level10.tx";
    std::filesystem::remove(out);
    const std::string command =
        "DORLIN_IMAGEIO_MAXLEVEL=10 maketx examples/tiles.svg -o '" + out + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    auto made = OIIO::ImageInput::open(out);
    ASSERT_TRUE(made) << OIIO::geterror();
    OIIO::ImageSpec finest;
    ASSERT_TRUE(made->seek_subimage(0, 0, finest));
    EXPECT_EQ(finest.width, 1024);
    EXPECT_EQ(finest.height, 1024);
    EXPECT_EQ(finest.nchannels, 4);

    auto reader = open_reader(example("tiles.svg"), 10);
    ASSERT_TRUE(reader);
    pixel_block written(std::size_t(1024) * 1024 * 4), read(written.size());
    ASSERT_TRUE(made->read_image(0, 0, 0, 4, OIIO::TypeDesc::UINT8, written.data()));
    ASSERT_TRUE(reader->read_image(0, 0, 0, 4, OIIO::TypeDesc::UINT8, read.data()));
    EXPECT_TRUE(written == read);
}

} // namespace
