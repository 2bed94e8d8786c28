// Shaping shares each face's shaper and outlines between every document of
// the process: two threads laying out texts in the same faces at once see
// what one thread sees alone. And a face whose substitution and
// positioning tables are broken still shapes, glyph for character.
#include "fonts/face_shaper.hpp"
#include "fonts/glyph_outline_store.hpp"
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace dorlin::testing {
namespace {

// Every character from space to the end of Cyrillic, and Hebrew that the
// serif face lacks: the outline stores grow, and fallbacks are found,
// while the threads read them.
std::string many_glyphs_document()
{
    const std::string path = ::testing::TempDir() + "many_glyphs.svg";
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">\n"
        << "<text id=\"sans\" font-family=\"DejaVu Sans\" font-size=\"10\">";
    for (unsigned c = 0x21; c < 0x500; ++c)
        if (c != '<' && c != '&' && (c < 0x7F || c >= 0xA0)) out << "&#" << c << ";";
    out << "</text>\n<text id=\"serif\" font-family=\"DejaVu Serif\" font-size=\"10\">";
    for (unsigned c = 0x5D0; c <= 0x5EA; ++c) out << "a&#" << c << ";";
    out << "</text>\n</svg>\n";
    return path;
}

std::vector<double> lay_out(const std::string& path)
{
    document_root root;
    root.load(path.c_str());
    std::vector<double> seen;
    for (const char* id : {"sans", "serif"})
        for (const placed_glyph& g : glyphs_of(root, id))
            seen.insert(seen.end(), {g.x, g.y, g.box.x1, g.box.y1, g.box.x2, g.box.y2});
    return seen;
}

TEST(shaping_sharing, texts_on_two_threads_lay_out_as_on_one)
{
    const std::string path = many_glyphs_document();
    std::vector<double> seen[2];
    std::thread threads[2];
    for (int t = 0; t < 2; ++t) threads[t] = std::thread([&seen, &path, t] { seen[t] = lay_out(path); });
    for (std::thread& t : threads) t.join();
    const std::vector<double> alone = lay_out(path);
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(seen[0], alone);
    EXPECT_EQ(seen[1], alone);
    std::remove(path.c_str());
}

// The font file's table of the tag, from its table directory.
bool find_table(const std::string& font, const char* tag, std::size_t& offset, std::size_t& length)
{
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(font[at])) << 24 | std::uint32_t(std::uint8_t(font[at + 1])) << 16 |
               std::uint32_t(std::uint8_t(font[at + 2])) << 8 | std::uint32_t(std::uint8_t(font[at + 3]));
    };
    const unsigned tables = unsigned(std::uint8_t(font[4])) << 8 | std::uint8_t(font[5]);
    for (unsigned i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (font.compare(record, 4, tag) != 0) continue;
        offset = u32(record + 8);
        length = u32(record + 12);
        return offset + length <= font.size();
    }
    return false;
}

TEST(shaping_sharing, broken_substitution_and_positioning_tables_shape_glyph_for_character)
{
    font_file sans("DejaVu Sans");
    std::ifstream in(sans.path(), std::ios::binary);
    std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Both tables overwritten with a pattern that points everywhere.
    for (const char* tag : {"GSUB", "GPOS"}) {
        std::size_t offset = 0, length = 0;
        ASSERT_TRUE(find_table(font, tag, offset, length)) << tag;
        for (std::size_t i = 0; i < length; ++i) font[offset + i] = char(i % 7 == 0 ? 0xFF : 0x01);
    }
    const std::string broken = ::testing::TempDir() + "broken_tables.ttf";
    std::ofstream(broken, std::ios::binary) << font;

    face_shaper shaper(broken.c_str(), 0);
    ASSERT_TRUE(shaper.loaded());
    // "fi", salaam and AV: no ligature and no joining (the letters keep
    // their own forms and advances), but one glyph for each character.
    const std::uint32_t text[] = {'f', 'i', 0x633, 0x644, 0x627, 0x645, 'A', 'V'};
    std::vector<shaped_glyph> glyphs;
    shaper.shape(text, 8, 0, 8, false, {}, glyphs);
    ASSERT_EQ(glyphs.size(), 8u);
    for (const shaped_glyph& g : glyphs) EXPECT_GT(g.advance, 0.0);
    for (int i = 2; i < 6; ++i) EXPECT_NEAR(glyphs[i].advance, sans.advance(text[i]), 1e-9) << i;
    glyph_outline_store outlines(broken.c_str(), 0);
    for (const shaped_glyph& g : glyphs) EXPECT_NE(outlines.outline(g.glyph), nullptr);
    std::remove(broken.c_str());
}

} // namespace
} // namespace dorlin::testing
