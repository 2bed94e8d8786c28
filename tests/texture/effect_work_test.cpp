// The work of one tile's effects is bounded: a level whose busiest tile
// would work through more buffer pixels than the budget computes all its
// effects at a coarser scale, the same for every tile of the level,
// whichever tile is drawn first and on whichever thread, so tiles still
// meet without seams; a level within the budget is drawn at full
// resolution.
#include "base/rendering_buffer.hpp"
#include "texture/image.hpp"
#include "texture/tile.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using dorlin::image;

// Level 9 is two by two tiles of 256 pixels.
constexpr int level = 9;
constexpr int tiles_a_side = 1 << (level - dorlin::tile_shift);
constexpr int border = dorlin::tile_border;
constexpr int target_side = dorlin::tile_size + 2 * border;

// Rows of uses of one blurred rectangle over the page, and a small disc
// blurred on its own whose soft edge crosses the tiles' seams. A
// blurred page on a level-9 tile alone works through about
// (268 + 2 x 3 x 8)^2 = 99 856 buffer pixels four times (the drawing of
// the rectangle, its conversion to linear RGB, the blur and the conversion
// back): 20 x 20 of them are well past a budget of 3 x 2^25, 10 x 10 well
// within it.
std::string hostile_document(int rows, const std::string& page_filter = "url(#b)")
{
    std::string uses;
    for (int i = 0; i < rows; ++i) uses += "<use xlink:href=\"#row\" y=\"" + std::to_string(i * 0.01) + "\"/>";
    std::string row;
    for (int i = 0; i < rows; ++i) row += "<use xlink:href=\"#page\" x=\"" + std::to_string(i * 0.01) + "\"/>";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"256\" "
           "height=\"256\"><defs><filter id=\"b\"><feGaussianBlur stdDeviation=\"4\"/></filter>"
           "<rect id=\"page\" width=\"256\" height=\"256\" fill=\"#36c\" fill-opacity=\"0.002\" filter=\"" +
           page_filter + "\"/>"
           "<g id=\"row\">" +
           row + "</g></defs><rect width=\"256\" height=\"256\" fill=\"#eee\"/>" + uses +
           "<circle cx=\"128\" cy=\"128\" r=\"40\" fill=\"#c33\" filter=\"url(#b)\"/></svg>";
}

std::string written(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(path) << text;
    return path.string();
}

std::unique_ptr<image> image_of(const std::string& path)
{
    dorlin::image_options options;
    options.document_path = path;
    options.background = dorlin::rgba8(0, 0, 0, 255);
    return std::make_unique<image>(options);
}

struct pixels {
    explicit pixels(int side) : side(side), bytes(std::size_t(side) * side * 4, 0xA5)
    {
        buffer.attach(bytes.data(), unsigned(side), unsigned(side), side * 4);
    }
    std::uint32_t at(int x, int y) const
    {
        std::uint32_t v;
        std::memcpy(&v, &bytes[(std::size_t(y) * side + x) * 4], 4);
        return v;
    }
    int side;
    std::vector<std::uint8_t> bytes;
    dorlin::rendering_buffer buffer;
};

std::unique_ptr<pixels> tile(image& img, int x, int y)
{
    auto p = std::make_unique<pixels>(target_side);
    img.render_region(level, x, y, p->buffer);
    return p;
}

// The whole level drawn in one piece, with the same border about it.
std::unique_ptr<pixels> whole_level(image& img)
{
    auto p = std::make_unique<pixels>((1 << level) + 2 * border);
    img.render_region(level, 0, 0, p->buffer);
    return p;
}

TEST(effect_work, a_busy_level_is_drawn_coarser_and_its_tiles_meet_without_seams)
{
    const auto img = image_of(written("effect_work_hostile.svg", hostile_document(20)));
    ASSERT_TRUE(img->is_valid());
    const int f = img->effect_coarseness(level);
    EXPECT_GT(f, 1);
    EXPECT_EQ(f & (f - 1), 0) << f << " is not a power of two";
    // Half as many uses a side are a quarter of the work: within the
    // budget, at full resolution.
    const auto light = image_of(written("effect_work_light.svg", hostile_document(10)));
    EXPECT_EQ(light->effect_coarseness(level), 1);

    const auto piece = whole_level(*img);
    for (int ty = 0; ty < tiles_a_side; ++ty)
        for (int tx = 0; tx < tiles_a_side; ++tx) {
            const auto t = tile(*img, tx, ty);
            int differing = 0;
            for (int y = 0; y < target_side; ++y)
                for (int x = 0; x < target_side; ++x)
                    if (t->at(x, y) != piece->at(tx * dorlin::tile_size + x, ty * dorlin::tile_size + y)) ++differing;
            EXPECT_EQ(differing, 0) << "tile " << tx << "," << ty;
        }
}

TEST(effect_work, a_filter_function_counts_as_the_steps_it_stands_for)
{
    // blur(4px) is the same blur in sRGB: its page works through about
    // 99 856 buffer pixels twice (the drawing and the blur), half of what
    // the filter in linear RGB takes. 20 x 20 of them, 8 x 10^7 pixels,
    // stay within 3 x 2^25; 30 x 30, 1.8 x 10^8, are past it.
    const auto within = image_of(written("effect_work_function_20.svg", hostile_document(20, "blur(4px)")));
    ASSERT_TRUE(within->is_valid());
    EXPECT_EQ(within->effect_coarseness(level), 1);
    const auto past = image_of(written("effect_work_function_30.svg", hostile_document(30, "blur(4px)")));
    EXPECT_GT(past->effect_coarseness(level), 1);
}

TEST(effect_work, the_coarseness_of_a_level_is_the_same_whichever_tile_is_drawn_first)
{
    const std::string path = written("effect_work_order.svg", hostile_document(20));
    // Drawn in order on one image, and all at once from fresh images, each
    // thread starting with another tile.
    const auto serial = image_of(path);
    std::vector<std::unique_ptr<pixels>> expected;
    for (int k = 0; k < tiles_a_side * tiles_a_side; ++k) expected.push_back(tile(*serial, k % tiles_a_side, k / tiles_a_side));

    const auto shared = image_of(path);
    std::vector<std::unique_ptr<pixels>> found(expected.size());
    std::vector<std::thread> threads;
    for (int k = 0; k < int(expected.size()); ++k)
        threads.emplace_back([&, k] {
            const int last = int(expected.size()) - 1 - k;
            found[std::size_t(last)] = tile(*shared, last % tiles_a_side, last / tiles_a_side);
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(shared->effect_coarseness(level), serial->effect_coarseness(level));
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(found[k]->bytes, expected[k]->bytes) << "tile " << k;
}

// Rows of uses of a rectangle whose filter reads `input`, over the right
// half of the page, blurred as the hostile page above; on the left a
// black band from x = 0 to 50 on the white page and, when `shifted`, a
// rectangle from x = 40 to 60 whose filter lays the canvas under it moved
// 5 units right.
std::string background_document(int rows, const std::string& input, bool shifted)
{
    std::string uses;
    for (int i = 0; i < rows; ++i) uses += "<use xlink:href=\"#row\" y=\"" + std::to_string(i * 0.01) + "\"/>";
    std::string row;
    for (int i = 0; i < rows; ++i) row += "<use xlink:href=\"#half\" x=\"" + std::to_string(i * 0.01) + "\"/>";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"256\" "
           "height=\"256\"><defs><filter id=\"b\"><feGaussianBlur in=\"" +
           input +
           "\" stdDeviation=\"4\"/></filter>"
           "<filter id=\"shift\" filterUnits=\"userSpaceOnUse\" x=\"40\" y=\"0\" width=\"20\" height=\"100\">"
           "<feOffset in=\"BackgroundImage\" dx=\"5\"/></filter>"
           "<rect id=\"half\" x=\"128\" width=\"128\" height=\"256\" fill=\"#36c\" fill-opacity=\"0.002\" "
           "filter=\"url(#b)\"/><g id=\"row\">" +
           row + "</g></defs><rect width=\"256\" height=\"256\" fill=\"#fff\"/>"
           "<rect width=\"50\" height=\"256\" fill=\"#000\"/>" +
           uses + (shifted ? "<rect x=\"40\" width=\"20\" height=\"100\" fill=\"#c33\" filter=\"url(#shift)\"/>" : "") +
           "</svg>";
}

TEST(effect_work, filters_that_read_the_background_are_exempt_from_the_budget)
{
    // The same uses through a blur of the element are past the budget;
    // through a blur of the background they count nothing.
    const struct {
        const char* input;
        bool coarse;
    } cases[] = {{"SourceGraphic", true}, {"BackgroundImage", false}, {"BackgroundAlpha", false}};
    for (const auto& c : cases) {
        const auto img = image_of(written("effect_work_background.svg", background_document(20, c.input, false)));
        ASSERT_TRUE(img->is_valid()) << c.input;
        if (c.coarse) EXPECT_GT(img->effect_coarseness(level), 1) << c.input;
        else EXPECT_EQ(img->effect_coarseness(level), 1) << c.input;
    }

    // On a coarse level a filter reading the background still reads the
    // canvas's own pixels: the band moved 5 units right covers x = 50 to
    // 55 inside the rectangle, and the white beyond it is moved white.
    const auto img = image_of(written("effect_work_shifted.svg", background_document(20, "SourceGraphic", true)));
    ASSERT_GT(img->effect_coarseness(level), 1);
    const auto t = tile(*img, 0, 0);
    // Level 9 draws 2 pixels a unit; the tile's border comes first.
    auto pixel = [&](double ux, double uy) { return t->at(border + int(2 * ux), border + int(2 * uy)); };
    constexpr std::uint32_t black = 0xFF000000, white = 0xFFFFFFFF;
    EXPECT_EQ(pixel(45.2, 20.2), black);
    EXPECT_EQ(pixel(52.2, 20.2), black);
    EXPECT_EQ(pixel(54.7, 60.2), black);
    EXPECT_EQ(pixel(55.2, 20.2), white);
    EXPECT_EQ(pixel(59.7, 90.2), white);
    // Below the filter region the band ends at 50.
    EXPECT_EQ(pixel(52.2, 120.2), white);
}

TEST(effect_work, every_example_stays_within_the_budget_at_every_level)
{
    int examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DORLIN_EXAMPLES)) {
        // Wrapper files name their documents relative to the project.
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        const auto img = image_of(entry.path().string());
        if (!img->is_valid()) continue;
        ++examples;
        for (int l = 0; l <= 24; ++l) EXPECT_EQ(img->effect_coarseness(l), 1) << entry.path() << " level " << l;
    }
    EXPECT_GT(examples, 0);
}

} // namespace
