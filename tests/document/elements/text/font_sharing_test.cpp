// Fonts whose families lead to one font file read one shared face: each
// keeps its own current glyph and kerning pair, and fonts on two threads
// read the same glyphs as one thread does.
#include "support/document/face_metrics.hpp"
#include "support/fonts/font_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace dorlin::testing {
namespace {

// Neither family is installed: fontconfig gives both its default face.
const char family_a[] = "Unknown Family A";
const char family_b[] = "Unknown Family B";

// The file fontconfig gives a family.
std::string file_of(const char* family) { return font_file(family).path(); }

// The pair kerning FreeType itself reads from the file, at the 72-pixel
// em, in pixels.
double freetype_kerning(font_file& file, unsigned first, unsigned second)
{
    FT_Face face = file.face();
    FT_Set_Pixel_Sizes(face, 0, 72);
    FT_Vector delta{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, first), FT_Get_Char_Index(face, second), FT_KERNING_DEFAULT, &delta);
    return double(delta.x) / 64;
}

TEST(font_sharing, families_substituted_by_one_file_share_its_face)
{
    // fontconfig decides which file each family gets.
    face_metrics a(family_a), b(family_b), sans("DejaVu Sans"), mono("DejaVu Sans Mono");
    ASSERT_EQ(file_of(family_a), file_of(family_b));
    EXPECT_EQ(a.font().face(), b.font().face());
    ASSERT_NE(file_of("DejaVu Sans"), file_of("DejaVu Sans Mono"));
    EXPECT_NE(sans.font().face(), mono.font().face());
    EXPECT_NE(sans.font().face(), nullptr);
}

TEST(font_sharing, each_font_kerns_the_pair_it_selected_itself)
{
    font_file file(family_a);
    const double av = freetype_kerning(file, 'A', 'V'), to = freetype_kerning(file, 'T', 'o');
    ASSERT_NE(av, 0.0) << "the default face kerns A V";
    ASSERT_NE(to, av);

    face_metrics a(family_a), b(family_b);
    ASSERT_EQ(a.font().face(), b.font().face());
    // Interleaved on one face: a's pair is A V, b's is T o.
    a.font().select_glyph('A', false);
    b.font().select_glyph('T', false);
    a.font().select_glyph('V', true);
    b.font().select_glyph('o', true);
    EXPECT_EQ(a.font().kerning_correction_x(), -av);
    EXPECT_EQ(b.font().kerning_correction_x(), -to);
    EXPECT_EQ(a.font().current_code(), unsigned('V'));
}

// What a font gives for each code point of a range: advance, box and the
// number of outline vertices.
std::vector<double> read_glyphs(system_font_element& font, unsigned first, unsigned last)
{
    std::vector<double> seen;
    for (unsigned code = first; code <= last; ++code) {
        font.select_glyph(code, true);
        const glyph_box box = font.glyph_bounds();
        vertex_source& outline = font.glyph_outline();
        outline.rewind(0);
        double x, y;
        int vertices = 0;
        while (!agg::is_stop(outline.vertex(&x, &y))) ++vertices;
        seen.insert(seen.end(), {font.advance_x(), font.kerning_correction_x(), box.x1, box.y1, box.x2, box.y2,
                                 double(vertices)});
    }
    return seen;
}

TEST(font_sharing, fonts_on_two_threads_read_one_face_as_one_thread_does)
{
    // Beyond printable ASCII every glyph is prepared on first use, so the
    // threads grow the shared cache while they read it.
    constexpr unsigned first = 32, last = 0x4ff;
    face_metrics keeper("DejaVu Sans"); // holds the face for the threads
    std::vector<double> seen[2];
    std::thread readers[2];
    for (int t = 0; t < 2; ++t)
        readers[t] = std::thread([&seen, t] {
            face_metrics mine("DejaVu Sans");
            seen[t] = read_glyphs(mine.font(), first, last);
        });
    for (std::thread& r : readers) r.join();
    face_metrics alone("DejaVu Sans");
    ASSERT_EQ(alone.font().face(), keeper.font().face());
    const std::vector<double> expected = read_glyphs(alone.font(), first, last);
    // One thread reads each glyph's advance and its kerning after the code
    // point before as the file has them, and its box as the file's control
    // box rounded outward, give or take an edge that lies within 1/64 pixel
    // of a whole one; a code point the file lacks is no glyph.
    font_file file("DejaVu Sans");
    ASSERT_EQ(expected.size(), std::size_t(last - first + 1) * 7);
    for (unsigned code = first; code <= last; ++code) {
        const double* read = &expected[std::size_t(code - first) * 7];
        if (FT_Get_Char_Index(file.face(), code) == 0) {
            EXPECT_EQ(read[0], 0.0) << code;
            EXPECT_EQ(read[2], 0.0) << code;
            EXPECT_EQ(read[4], 0.0) << code;
            continue;
        }
        EXPECT_EQ(read[0], file.pixel_advance(code)) << code;
        if (code > first) {
            EXPECT_EQ(read[1], -freetype_kerning(file, code - 1, code)) << code;
        }
        const font_file::pixel_box outer = file.pixel_bounds(code), inner = file.pixel_bounds(code, 1);
        EXPECT_GE(read[2], outer.x1) << code;
        EXPECT_LE(read[2], inner.x1) << code;
        EXPECT_GE(read[3], outer.y1) << code;
        EXPECT_LE(read[3], inner.y1) << code;
        EXPECT_LE(read[4], outer.x2) << code;
        EXPECT_GE(read[4], inner.x2) << code;
        EXPECT_LE(read[5], outer.y2) << code;
        EXPECT_GE(read[5], inner.y2) << code;
    }
    EXPECT_EQ(seen[0], expected);
    EXPECT_EQ(seen[1], expected);
}

} // namespace
} // namespace dorlin::testing
