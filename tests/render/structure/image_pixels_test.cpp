// The image element: pictures drawn onto known boxes at one pixel per user
// unit, with the pixels worked by hand from the bilinear blend and the box
// reductions the picture's sampling defines (picture_span.hpp,
// raster_picture.hpp), and the pictures that can't be had, which draw
// nothing while the document around them still loads and draws.
#include "compile/document_compiler.hpp"
#include "support/document/document_probe.hpp"
#include "document/document_root.hpp"
#include "document/elements/structure/image_element.hpp"
#include "support/base/pixels.hpp"
#include "base/image_buffer.hpp"
#include "support/render/drawn_document.hpp"
#include "support/base/scratch_folder.hpp"
#include "support/fonts/font_file.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace {

using dorlin::testing::blue;
using dorlin::testing::clear;
using dorlin::testing::drawn_document;
using dorlin::testing::lime;
using dorlin::testing::px;
using dorlin::testing::red;
using dorlin::testing::white;

std::string fixture(const std::string& name) { return dorlin::testing::fixture("elements/image", name); }

using drawn = drawn_document;

// A pixel of a table shared by several drawings.
struct spot {
    int x, y;
    px expected;
};

void expect_pixels(const drawn& d, const char* what, std::initializer_list<spot> probes)
{
    for (const spot& p : probes) EXPECT_EQ(d.at(p.x, p.y), p.expected) << what << " at " << p.x << ", " << p.y;
}

// Red, lime / blue, white on 8 x 8 pixels: a texel is 4 pixels, pixel
// centres lie at texel positions (p + 0.5) / 4 - 0.5. Pixels 0, 1 and 6, 7
// of a row are past the outer texel centres and read the edge texels; the
// others blend the two texels with weights 1/8, 3/8, 5/8, 7/8 (32, 96, 160,
// 224 of 256). Each channel is round(255 x weight):
// 255 x 7/8 = 223.1 -> 223, x 5/8 = 159.4 -> 159, x 3/8 = 95.6 -> 96,
// x 1/8 = 31.9 -> 32. At (2, 2) red weighs 7/8 x 7/8 + 1/8 x 1/8 (white):
// 255 x 0.78125 = 199.2 -> 199; green and blue 1/8 each -> 32.
const std::initializer_list<spot> two_by_two_on_eight = {
    {0, 0, red},   {1, 1, red},   {7, 0, lime},  {6, 1, lime},  {0, 7, blue},  {7, 7, white},
    {2, 0, {223, 32, 0, 255}},    {3, 0, {159, 96, 0, 255}},    {4, 0, {96, 159, 0, 255}},
    {5, 0, {32, 223, 0, 255}},    {2, 2, {199, 32, 32, 255}},   {0, 3, {159, 0, 96, 255}},
};

TEST(image_pixels, a_two_by_two_picture_blends_bilinearly_between_its_texel_centres)
{
    expect_pixels(drawn(fixture("bilinear.svg"), 8, 8), "file", two_by_two_on_eight);
}

// A document of one picture stretched over size x size units.
std::string picture_document(const std::string& href, int size)
{
    const std::string n = std::to_string(size);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n + "\" height=\"" + n + "\">\n"
           "  <image href=\"" + href + "\" width=\"" + n + "\" height=\"" + n +
           "\" preserveAspectRatio=\"none\"/>\n</svg>\n";
}

// The same two by two texels in the other layouts PNG and GIF files keep
// them: 16 bits a channel, a palette of two bits a pixel, Adam7 interlace,
// and a GIF of two frames (the second all red) whose first frame shows.
TEST(image_pixels, every_png_layout_and_the_first_frame_of_a_gif_give_the_same_texels)
{
    const dorlin::test::scratch_folder scratch(::testing::TempDir());
    for (const char* name : {"two_by_two_16bit.png", "two_by_two_palette.png", "two_by_two_interlaced.png",
                             "two_by_two.gif"}) {
        const std::string path = scratch.file("layout.svg");
        std::ofstream(path) << picture_document(fixture(name), 8);
        expect_pixels(drawn(path, 8, 8), name, two_by_two_on_eight);
    }
}

// 16-bit channels without a gAMA or sRGB chunk are sRGB values, as in an
// 8-bit file: 0x8080 / 65535 of 255 is 128 exactly, 0x4040 64, 0xC0C0 192.
// A palette entry that tRNS makes transparent draws nothing.
TEST(image_pixels, sixteen_bit_channels_are_srgb_and_palette_transparency_holds)
{
    const dorlin::test::scratch_folder scratch(::testing::TempDir());
    const std::string grey = scratch.file("grey.svg");
    std::ofstream(grey) << picture_document(fixture("grey16.png"), 4);
    expect_pixels(drawn(grey, 4, 4), "16 bits", {{0, 0, {128, 64, 192, 255}}, {3, 3, {128, 64, 192, 255}}});
    const std::string see_through = scratch.file("clear.svg");
    std::ofstream(see_through) << picture_document(fixture("clear_palette.png"), 4);
    expect_pixels(drawn(see_through, 4, 4), "transparent palette entry", {{0, 0, clear}, {2, 2, clear}});
}

// A document compressed by gzip (.svgz) draws as the document it holds: one
// lime unit stretched over 4 x 4. A picture of height 0 draws nothing and
// leaves the rest of the document drawing.
TEST(image_pixels, a_gzip_document_draws_and_a_zero_height_picture_draws_nothing)
{
    const dorlin::test::scratch_folder scratch(::testing::TempDir());
    const std::string compressed = scratch.file("compressed.svg");
    std::ofstream(compressed) << picture_document(fixture("lime.svgz"), 4);
    expect_pixels(drawn(compressed, 4, 4), "svgz", {{0, 0, lime}, {3, 3, lime}});
    const std::string flat = scratch.file("flat.svg");
    std::ofstream(flat) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">\n"
                           "  <image href=\"" << fixture("two_by_two.png") << "\" width=\"4\" height=\"0\"/>\n"
                           "  <rect width=\"1\" height=\"1\" fill=\"#0000ff\"/>\n</svg>\n";
    expect_pixels(drawn(flat, 4, 4), "height 0", {{0, 0, blue}, {1, 0, clear}, {0, 1, clear}, {3, 3, clear}});
}

TEST(image_pixels, a_data_reference_draws_the_same_picture_as_the_file)
{
    expect_pixels(drawn(fixture("data_uri.svg"), 8, 8), "data:", two_by_two_on_eight);
}

TEST(image_pixels, sizes_not_given_are_the_pictures_own)
{
    // A texel a unit at (1, 1): each pixel centre is a texel centre.
    expect_pixels(drawn(fixture("own_size.svg"), 4, 4), "own size",
                  {{1, 1, red}, {2, 1, lime}, {1, 2, blue}, {2, 2, white}, {0, 0, clear}, {3, 3, clear}, {3, 1, clear}});
    // 4 wide, so 2 high; a texel is 2 pixels, centres at (p + 0.5) / 2 - 0.5:
    // pixel 1 weighs lime 1/4: 255 x 3/4 = 191.25 -> 191, 255 / 4 -> 64.
    expect_pixels(drawn(fixture("one_side.svg"), 8, 8), "one side",
                  {{0, 0, red}, {1, 0, {191, 64, 0, 255}}, {2, 1, {64, 191, 0, 255}}, {3, 1, lime}, {0, 2, clear},
                   {4, 0, clear}});
}

TEST(image_pixels, preserve_aspect_ratio_meets_and_slices)
{
    // Red, lime (2 x 1) met into 4 x 4: scale 2, rows 1 and 2.
    expect_pixels(drawn(fixture("meet.svg"), 4, 4), "meet",
                  {{0, 0, clear}, {0, 1, red}, {1, 1, {191, 64, 0, 255}}, {2, 2, {64, 191, 0, 255}}, {3, 2, lime},
                   {3, 3, clear}});
    // Sliced: scale 4, the picture 8 wide from x = -2, cut to the box.
    // Pixel centres at texel positions (p + 2.5) / 4 - 0.5: 1/8, 3/8, 5/8,
    // 7/8 of the way from red to lime.
    expect_pixels(drawn(fixture("slice.svg"), 4, 4), "slice",
                  {{0, 0, {223, 32, 0, 255}}, {1, 3, {159, 96, 0, 255}}, {2, 1, {96, 159, 0, 255}},
                   {3, 2, {32, 223, 0, 255}}});
}

TEST(image_pixels, a_reduced_picture_averages_what_each_pixel_covers)
{
    // A pixel spans 16 texels, 4 of them white: 255 / 4 = 63.75 -> 64 grey,
    // through the reductions' rounded 2 x 2 means (0, 0, 0, 255, 255, 0, 0,
    // 0 -> 0, 128, 128, 0 -> 64, 64 -> 64). Sampling the picture itself at
    // the pixel centres (texels 7.5, 23.5, ...) would read white.
    const drawn d(fixture("reduced.svg"), 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(d.at(x, y), (px{64, 64, 64, 255})) << x << ", " << y;
}

TEST(image_pixels, transform_and_opacity_apply_as_on_any_element)
{
    // The 2 x 2 picture, a texel a unit, moved to (4, 4): each pixel centre
    // there falls on a texel's centre and reads its colour alone. At half
    // opacity onto transparent black a channel of 255 shows as
    // (255 x 129) >> 8 = 128 and alpha as 255 - ((255 x 127) >> 8) = 129.
    const drawn d(fixture("placed.svg"), 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            px want = clear;
            if (x == 4 && y == 4) want = px{128, 0, 0, 129};
            if (x == 5 && y == 4) want = px{0, 128, 0, 129};
            if (x == 4 && y == 5) want = px{0, 0, 128, 129};
            if (x == 5 && y == 5) want = px{128, 128, 128, 129};
            EXPECT_EQ(d.at(x, y), want) << x << ", " << y;
        }
}

// The JPEG decoded on its own with the library, as R, G, B rows.
std::vector<std::uint8_t> decoded_jpeg(const std::string& path, unsigned& width, unsigned& height)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    if (!f) return {};
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = info.output_width;
    height = info.output_height;
    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
    while (info.output_scanline < height) {
        JSAMPROW row = rgb.data() + std::size_t(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(f);
    return rgb;
}

TEST(image_pixels, a_jpeg_shows_its_decoded_texels_at_a_texel_a_pixel)
{
    unsigned width = 0, height = 0;
    const std::vector<std::uint8_t> rgb = decoded_jpeg(fixture("blocks.jpg"), width, height);
    ASSERT_EQ(width, 16u);
    ASSERT_EQ(height, 16u);
    const drawn d(fixture("jpeg.svg"), 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const std::uint8_t* t = rgb.data() + (std::size_t(y) * 16 + x) * 3;
            EXPECT_EQ(d.at(x, y), (px{t[0], t[1], t[2], 255})) << x << ", " << y;
        }
    // The blocks themselves came through: 200, 40, 40 top left, within what
    // the compression moves a flat block.
    EXPECT_NEAR(d.at(3, 3).r, 200, 6);
    EXPECT_NEAR(d.at(12, 12).b, 230, 6);
}

TEST(image_pixels, a_document_picture_is_drawn_in_its_viewport)
{
    // The 2 x 2 view box met into 8 x 4: scale 2, from x = 2; what the
    // document draws beyond its box doesn't show.
    expect_pixels(drawn(fixture("document_image.svg"), 8, 4), "document",
                  {{1, 1, clear}, {2, 0, red}, {3, 3, red}, {4, 0, lime}, {5, 3, lime}, {6, 1, clear}, {7, 2, clear}});
}

// A document picture that holds text sets it in the fonts the document
// names: a 72-unit "I" of DejaVu Sans from x = 10 on the baseline y = 80,
// drawn at a unit a pixel, covers the middle of the box the font file's
// own outline gives the glyph and nothing a few pixels beyond it.
TEST(image_pixels, a_document_picture_draws_its_text)
{
    const dorlin::test::scratch_folder scratch(::testing::TempDir());
    const std::string path = scratch.file("text_picture_shown.svg");
    std::ofstream(path) << picture_document(fixture("text_picture.svg"), 100);
    dorlin::testing::font_file font("DejaVu Sans");
    const auto box = font.pixel_bounds('I');
    ASSERT_LT(box.x1 + 4, box.x2) << font.path();
    const int left = 10 + int(box.x1), right = 10 + int(box.x2), top = 80 + int(box.y1), bottom = 80 + int(box.y2);
    const int middle_x = (left + right) / 2, middle_y = (top + bottom) / 2;
    const drawn d(path, 100, 100);
    expect_pixels(d, "text", {{middle_x, middle_y, {0, 0, 0, 255}}, {middle_x, top + 2, {0, 0, 0, 255}},
                              {middle_x, bottom - 3, {0, 0, 0, 255}}, {left - 3, middle_y, clear},
                              {right + 2, middle_y, clear}, {middle_x, top - 3, clear}, {middle_x, bottom + 2, clear}});
}

// A document with one picture that can't be had and a blue pixel at the
// origin: the picture draws nothing, the rest of the document draws.
std::string document_with(const std::string& href)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">\n"
           "  <image href=\"" + href + "\" width=\"4\" height=\"4\" preserveAspectRatio=\"none\"/>\n"
           "  <rect width=\"1\" height=\"1\" fill=\"#0000ff\"/>\n</svg>\n";
}

void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(image_pixels, pictures_that_cannot_be_had_draw_nothing_and_fail_nothing)
{
    const dorlin::test::scratch_folder scratch(::testing::TempDir());
    write(scratch.file("self.svg"), document_with("self.svg"));
    write(scratch.file("ping.svg"), document_with("pong.svg"));
    write(scratch.file("pong.svg"), document_with("ping.svg"));
    const struct {
        const char* what;
        std::string href;
    } cases[] = {
        {"bad base64", "data:image/png;base64,iVBORw0K*GgoAAAA"},
        {"base64 cut mid-group", "data:image/png;base64,iVBORw0KG"},
        {"percent-encoded, no picture", "data:image/png,%89PNG"},
        {"percent-encoded, cut escape", "data:image/svg+xml,%3Csvg%3"},
        {"missing file", fixture("no_such_picture.png")},
        {"truncated PNG", fixture("truncated.png")},
        {"text named .png", fixture("text.png")},
        {"truncated JPEG", fixture("truncated.jpg")},
        {"damaged JPEG", fixture("damaged.jpg")},
        {"truncated GIF", fixture("truncated.gif")},
        {"truncated gzip", fixture("truncated.svgz")},
        {"declared 16384 x 16384", fixture("huge.png")},
        {"a folder", fixture("")},
        {"network", "http://example.com/two_by_two.png"},
        {"secure network", "https://example.com/two_by_two.png"},
        {"other scheme", "ftp://example.com/two_by_two.png"},
        {"file URL with a host", "file://example.com" + fixture("two_by_two.png")},
        {"the document itself", scratch.file("self.svg")},
        {"a chain back to itself", scratch.file("ping.svg")},
    };
    for (const auto& c : cases) {
        const std::string path = scratch.file("case.svg");
        write(path, document_with(c.href));
        const drawn d(path, 4, 4);
        EXPECT_EQ(d.at(0, 0), blue) << c.what;
        // The self-referring documents show their own blue pixel once,
        // inside themselves; nothing else draws.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                if (!x && !y) continue;
                EXPECT_EQ(d.at(x, y), clear) << c.what << " at " << x << ", " << y;
            }
    }
}

TEST(image_pixels, a_percent_encoded_document_draws_as_its_file_would)
{
    // A 1 x 1 document of one lime unit, stretched over 4 x 4.
    const dorlin::test::scratch_folder scratch(::testing::TempDir());
    const std::string path = scratch.file("encoded.svg");
    write(path, document_with("data:image/svg+xml;charset=utf-8,%3Csvg xmlns='http://www.w3.org/2000/svg' "
                              "width='1' height='1'%3E%3Crect width='1' height='1' fill='%2300ff00'/%3E%3C/svg%3E"));
    const drawn d(path, 4, 4);
    EXPECT_EQ(d.at(0, 0), blue);
    EXPECT_EQ(d.at(3, 3), lime);
    EXPECT_EQ(d.at(2, 1), lime);
}

TEST(image_pixels, a_file_url_names_the_file)
{
    const dorlin::test::scratch_folder scratch(::testing::TempDir());
    const std::string path = scratch.file("url.svg");
    write(path, document_with("file://" + fixture("two_by_two.png")));
    const drawn d(path, 4, 4);
    EXPECT_EQ(d.at(3, 3), white);
}

TEST(image_pixels, a_picture_shown_many_times_is_decoded_once)
{
    // Through a path, through another path to the same file, in a document
    // shown by this one, and as a data reference twice.
    const dorlin::test::scratch_folder scratch(::testing::TempDir());
    const std::string png = fixture("two_by_two.png");
    const std::string data = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAEklEQVR4nGP4z8DwHwyBNBgAAEnICff5q7YNAAAAAElFTkSuQmCC";
    write(scratch.file("inner.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\">"
                                     "<image id=\"c\" href=\"" + png + "\"/></svg>");
    write(scratch.file("outer.svg"),
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
          "<image id=\"a\" href=\"" + png + "\"/><image id=\"b\" href=\"" + fixture("../image/two_by_two.png") + "\"/>"
          "<image id=\"d\" href=\"" + data + "\"/><image id=\"e\" href=\"" + data + "\"/>"
          "<image id=\"doc\" href=\"inner.svg\"/></svg>");
    dorlin::document_root root;
    dorlin::load_document(root, scratch.file("outer.svg").c_str());
    auto picture = [&](const char* id) {
        return dynamic_cast<const dorlin::image_element&>(*dorlin::testing::by_id(root, id)).picture();
    };
    ASSERT_NE(picture("a").raster, nullptr);
    EXPECT_EQ(picture("a").raster, picture("b").raster);
    ASSERT_NE(picture("d").raster, nullptr);
    EXPECT_EQ(picture("d").raster, picture("e").raster);
    ASSERT_NE(picture("doc").document, nullptr);
    EXPECT_EQ(picture("doc").document->width(), 2.0);
}

// Documents showing each other down a chain: each the next one over its
// whole box, the last a red square. Documents nested deeper than the
// loader's bound of 16 are not read.
TEST(image_pixels, a_chain_of_document_pictures_stops_at_the_nesting_bound)
{
    const dorlin::test::scratch_folder scratch(::testing::TempDir());
    constexpr int last = 17;
    auto name = [](int i) { return "chain_" + std::to_string(i) + ".svg"; };
    for (int i = 1; i < last; ++i)
        write(scratch.file(name(i)), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                                     "<image href=\"" + name(i + 1) + "\" width=\"4\" height=\"4\"/></svg>");
    write(scratch.file(name(last)), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                                    "<rect width=\"4\" height=\"4\" fill=\"#ff0000\"/></svg>");
    // From the second: the last is the 16th document open.
    EXPECT_EQ(drawn(scratch.file(name(2)), 4, 4).at(2, 2), red);
    // From the first it would be the 17th.
    EXPECT_EQ(drawn(scratch.file(name(1)), 4, 4).at(2, 2), clear);
}

// A document that blends is drawn apart and laid back over the pixels of
// its own box. Boxes that lie wholly past the canvas, however far, lay
// nothing: the blue under them stays blue. Fills dilated by a contour
// width are drawn without culling, so every picture is drawn.
TEST(image_pixels, a_blending_document_picture_past_the_canvas_lays_nothing)
{
    const dorlin::test::scratch_folder scratch(::testing::TempDir());
    write(scratch.file("blending.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                                        "<rect width=\"4\" height=\"4\" fill=\"#ff0000\" "
                                        "mix-blend-mode=\"multiply\"/></svg>");
    const char* places[] = {"x=\"3e9\"", "y=\"3e9\"", "x=\"3e9\" y=\"3e9\"", "x=\"-3e9\"", "x=\"1e30\" y=\"-1e30\""};
    for (const char* place : places) {
        write(scratch.file("outer.svg"), std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                                                     "<rect width=\"8\" height=\"8\" fill=\"#0000ff\"/>"
                                                     "<image ") +
                                             place + " width=\"4\" height=\"4\" href=\"blending.svg\"/></svg>");
        dorlin::document_root root;
        dorlin::load_document(root, scratch.file("outer.svg").c_str());
        dorlin::owned_image image(8, 8);
        dorlin::testing::draw_document(root, image.rbuf(), agg::trans_affine(), dorlin::rgba8(0, 0, 0, 0), 0.5);
        int not_blue = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) not_blue += dorlin::testing::pixel_at(image.rbuf(), x, y) != blue;
        EXPECT_EQ(not_blue, 0) << place;
    }
}

// Documents that each show the next one four times, one in each quarter,
// six deep: 5460 documents below the first, each leaf a red square on one
// pixel of 64 x 64. Past 1024 documents read as pictures (read depth
// first, in document order) the rest show nothing.
TEST(image_pixels, documents_showing_documents_many_times_stop_at_the_document_bound)
{
    const dorlin::test::scratch_folder scratch(::testing::TempDir());
    constexpr int depth = 6;
    auto name = [](int i) { return "fan_" + std::to_string(i) + ".svg"; };
    for (int i = 0; i < depth; ++i) {
        std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\">";
        for (int q = 0; q < 4; ++q)
            text += "<image href=\"" + name(i + 1) + "\" x=\"" + std::to_string(q % 2) + "\" y=\"" +
                    std::to_string(q / 2) + "\" width=\"1\" height=\"1\"/>";
        write(scratch.file(name(i)), text + "</svg>");
    }
    write(scratch.file(name(depth)), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\">"
                                     "<rect width=\"2\" height=\"2\" fill=\"#ff0000\"/></svg>");
    dorlin::document_root root;
    dorlin::load_document(root, scratch.file(name(0)).c_str());
    dorlin::owned_image image(64, 64);
    dorlin::testing::draw_document(root, image.rbuf(), agg::trans_affine_scaling(32), dorlin::rgba8(0, 0, 0, 0));
    auto at = [&](int x, int y) { return dorlin::testing::pixel_at(image.rbuf(), x, y); };
    EXPECT_EQ(at(0, 0), red) << "the first leaf read";
    EXPECT_EQ(at(63, 63), clear) << "the last leaf, past the bound";
}

} // namespace
