// A level oiiotool writes from the module is the level the plug-in's sample
// hook answers for the same document: every pixel, in associated alpha, as
// the hook hands it to the host before the host divides the alpha out.
//
// The hook answers in the host's fixed point, where 1.0 is 16384 and a
// byte v enters as v << 6; a colour channel is the texture's associated
// byte multiplied by alpha once more, (c << 6) x (a << 6) >> 14. At small
// alphas that product drops the byte's low bits, so the bytes are carried
// into the hook's answers rather than back: the same answer, exactly, for
// every pixel.
#include "module_reader.hpp"

#include "plugin_library.hpp"
#include "texture_options.hpp"

#include <array>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace dorlin::test;

// oiiotool's MIP level `selected` of a reader of `path` whose finest level
// is `finest`: the engine level finest - selected.
struct level_case {
    const char* path; // relative to the project folder, the tests' working folder
    int finest, selected;
    bool translucent; // alpha between 0 and 255 on more than a row of pixels
};

constexpr int first_default_level = 8; // "Df.LoD: " 0
constexpr int byte_shift = 6;          // a byte in the host's fixed point
constexpr int fixed_shift = 14;        // 1.0 = 16384
constexpr float fixed_one = 16384.0f;

// R, G, B and alpha as the hook answers them.
using answer = std::array<float, 4>;

// What the hook answers for a pixel of associated bytes r, g, b, a.
answer host_answer(const std::uint8_t* rgba)
{
    const int alpha = rgba[3] << byte_shift;
    auto channel = [&](int c) { return float(((c << byte_shift) * alpha) >> fixed_shift) / fixed_one; };
    return {channel(rgba[0]), channel(rgba[1]), channel(rgba[2]), float(alpha) / fixed_one};
}

// Every pixel centre of `level` sampled through the hook on the reader's
// background (transparent black), without interpolation or level blending,
// top row first.
std::vector<answer> hook_level(const std::string& path, int level)
{
    static const dorlin::host::plugin_library plugin(DORLIN_PLUGIN_PATH);
    plugin_settings s = plugin.default_settings();
    s.enable = 1;
    s.interpolation = 0;
    s.fidelity = 0;
    s.alpha = 0;
    s.default_level = level - first_default_level;
    dorlin::host::set_file_name(s, path);
    const int side = 1 << level;
    const float step = 2.0f / float(side);
    std::vector<answer> answers;
    answers.reserve(std::size_t(side) * std::size_t(side));
    float result[8];
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const float coord[3] = {(float(column) + 0.5f) * step - 1.0f, 1.0f - (float(row) + 0.5f) * step, 0};
            // Intensity and colour answered.
            EXPECT_EQ(plugin.info().sample(0, &s, coord, nullptr, nullptr, result), 3);
            answers.push_back({result[1], result[2], result[3], result[4]});
        }
    s.enable = 0;
    plugin.info().instance(&s);
    return answers;
}

TEST(imageio_oiiotool, a_level_oiiotool_writes_is_the_level_the_sample_hook_answers)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The tool is not instrumented; an instrumented module can't load into it.
    GTEST_SKIP() << "oiiotool loads only an uninstrumented module";
#endif
    // The translucent shapes leave the background showing through: alpha
    // between 0 and 255, where associated and straight bytes differ.
    const level_case cases[] = {
        {"examples/tiles.svg", 9, 0, false},
        {"examples/tiles.svg", 10, 2, false},
        {"examples/tiles.svg", 12, 2, false},
        {"tests/fixtures/imageio/translucent_shapes.svg", 11, 2, true},
    };
    for (const level_case& c : cases) {
        const int level = c.finest - c.selected, side = 1 << level;
        // TIFF keeps the associated alpha as it is read.
        const std::string out = std::string(DORLIN_TEST_OUTPUT) + "/oiiotool-" +
                                std::filesystem::path(c.path).stem().string() + "-" + std::to_string(level) + ".tif";
        std::filesystem::remove(out);
        const std::string command = "oiiotool --iconfig dorlin:maxlevel " + std::to_string(c.finest) + " " + c.path +
                                    " --selectmip " + std::to_string(c.selected) + " -o '" + out + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;

        auto written = OIIO::ImageInput::open(out);
        ASSERT_TRUE(written) << OIIO::geterror();
        OIIO::ImageSpec described;
        ASSERT_TRUE(written->seek_subimage(0, 0, described));
        ASSERT_EQ(described.width, side);
        ASSERT_EQ(described.height, side);
        ASSERT_EQ(described.nchannels, 4);
        EXPECT_EQ(described.get_int_attribute("oiio:UnassociatedAlpha", 0), 0);
        pixel_block pixels(std::size_t(side) * std::size_t(side) * 4);
        ASSERT_TRUE(written->read_image(0, 0, 0, 4, OIIO::TypeDesc::UINT8, pixels.data()));

        const std::vector<answer> answers = hook_level(c.path, level);
        int differing = 0, translucent = 0;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const std::uint8_t* p = &pixels[i * 4];
            if (p[3] > 0 && p[3] < 255) ++translucent;
            if (host_answer(p) != answers[i] && differing++ < 4)
                ADD_FAILURE() << c.path << " level " << level << ": pixel " << i % side << ", " << i / side
                              << " is " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]) << " " << int(p[3]);
        }
        EXPECT_EQ(differing, 0) << c.path << " level " << level;
        if (c.translucent) {
            EXPECT_GT(translucent, side) << c.path;
        }
    }
}

} // namespace
