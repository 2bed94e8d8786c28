// Baselines: which of the face's baselines a text's y places
// (dominant-baseline), and how a span lines up with the text around it
// (alignment-baseline), across the page and down a column. The heights come
// from the font file, read here with HarfBuzz; the middle baseline from the
// x-height of its OS/2 table or its "x".
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>

#include <string>
#include <vector>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

constexpr double near = 1e-9;

class baselines : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = new document_root;
        root->load(text_fixture("baselines.svg").c_str());
        file = new font_file("DejaVu Sans");
    }
    static void TearDownTestSuite()
    {
        delete file;
        delete root;
    }
    static std::vector<placed_glyph> glyphs(const char* id) { return glyphs_of(*root, id); }

    static double at(hb_ot_layout_baseline_tag_t tag, hb_direction_t direction = HB_DIRECTION_LTR)
    {
        hb_position_t p = 0;
        hb_ot_layout_get_baseline_with_fallback(file->font(), tag, direction, HB_OT_TAG_DEFAULT_SCRIPT,
                                                HB_OT_TAG_DEFAULT_LANGUAGE, &p);
        return double(p);
    }
    // Heights above the alphabetic baseline of a 72-pixel em.
    static double height(hb_ot_layout_baseline_tag_t tag)
    {
        return file->pixels(at(tag) - at(HB_OT_LAYOUT_BASELINE_TAG_ROMAN));
    }
    static double central()
    {
        return file->pixels((at(HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_TOP_OR_RIGHT) +
                             at(HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_BOTTOM_OR_LEFT)) / 2 -
                            at(HB_OT_LAYOUT_BASELINE_TAG_ROMAN));
    }
    // Half the x-height the face's OS/2 table gives, else half the height
    // of its "x".
    static double middle()
    {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(file->face(), FT_SFNT_OS2));
        if (os2 && os2->version >= 2 && os2->sxHeight > 0) return file->pixels(os2->sxHeight) / 2;
        FT_Load_Char(file->face(), 'x', FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
        return file->pixels(double(file->face()->glyph->metrics.horiBearingY)) / 2;
    }
    // Down a column: distances to the right of the central baseline.
    static double across_column(hb_ot_layout_baseline_tag_t tag)
    {
        const double centre = (at(HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_TOP_OR_RIGHT, HB_DIRECTION_TTB) +
                               at(HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_BOTTOM_OR_LEFT, HB_DIRECTION_TTB)) /
                              2;
        return file->pixels(at(tag, HB_DIRECTION_TTB) - centre);
    }
    static double box_centre_x(const placed_glyph& g) { return (g.box.x1 + g.box.x2) / 2; }

    static document_root* root;
    static font_file* file;
};

document_root* baselines::root = nullptr;
font_file* baselines::file = nullptr;

const hb_ot_layout_baseline_tag_t hanging = HB_OT_LAYOUT_BASELINE_TAG_HANGING;
const hb_ot_layout_baseline_tag_t ideographic = HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_BOTTOM_OR_LEFT;
const hb_ot_layout_baseline_tag_t em_top = HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_TOP_OR_RIGHT;
const hb_ot_layout_baseline_tag_t mathematical = HB_OT_LAYOUT_BASELINE_TAG_MATH;

// The y places the named baseline, so the glyphs stand that baseline's
// height lower (higher for those below the alphabetic one).
TEST_F(baselines, the_dominant_baseline_is_placed_on_the_y)
{
    ASSERT_GT(height(hanging), 1.0);
    ASSERT_LT(height(ideographic), -1.0);
    const struct {
        const char* id;
        double y;
    } cases[] = {
        {"d_alphabetic", 0},
        {"d_ideographic", height(ideographic)},
        {"d_hanging", height(hanging)},
        {"d_mathematical", height(mathematical)},
        {"d_text_top", height(em_top)},
        {"d_before_edge", height(em_top)},
        {"d_text_bottom", height(ideographic)},
        {"d_after_edge", height(ideographic)},
        // Latin sets on the alphabetic baseline, Han on the ideographic.
        {"d_script_latin", 0},
        {"d_script_han", height(ideographic)},
        // The inherited baseline stays.
        {"d_no_change", height(hanging)},
        {"d_reset_size", height(hanging)},
        // Heights scale with the font size.
        {"d_half", height(hanging) / 2},
        // Aligning the text itself places that baseline on the y.
        {"a_text", middle()},
    };
    for (const auto& c : cases) {
        const std::vector<placed_glyph> g = glyphs(c.id);
        ASSERT_FALSE(g.empty()) << c.id;
        EXPECT_NEAR(g.back().y, c.y, near) << c.id;
    }
}

// A span at half the size meets the text's baseline of the same name with
// its own; "baseline" means the one the text is set on.
TEST_F(baselines, a_span_is_aligned_by_its_baseline_to_the_same_one_of_the_text)
{
    const struct {
        const char* id;
        double h; // the shared baseline's height in the text's face at 72
        double text_y;
    } cases[] = {
        {"a_hanging", height(hanging), 0},
        {"a_central", central(), 0},
        {"a_middle", middle(), 0},
        {"a_before_edge", height(em_top), 0},
        {"a_after_edge", height(ideographic), 0},
        {"a_mathematical", height(mathematical), 0},
        {"a_baseline", height(hanging), height(hanging)},
        // A word no reader knows leaves the attribute's value.
        {"a_unread", height(hanging), 0},
    };
    for (const auto& c : cases) {
        const std::vector<placed_glyph> g = glyphs(c.id);
        ASSERT_EQ(g.size(), 2u) << c.id;
        EXPECT_NEAR(g[0].y, c.text_y, near) << c.id;
        // The text's baseline lies h above its alphabetic one, the span's
        // h / 2 above the span's.
        EXPECT_NEAR(g[1].y, c.text_y - c.h + c.h / 2, near) << c.id;
    }
}

// Each step of nested spans lines up with the one around it; the alignment
// isn't inherited, and a baseline shift and a path add to it.
TEST_F(baselines, alignments_compose_through_nested_spans)
{
    const double c = central(), top = height(em_top), hang = height(hanging);
    const std::vector<placed_glyph> chain = glyphs("a_chain");
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_NEAR(chain[0].y, c, near);
    // The span is set on the central baseline too, at half the size.
    EXPECT_NEAR(chain[1].y, c / 2, near);
    // Its tops meet: the inner span's at a quarter size.
    EXPECT_NEAR(chain[2].y, c / 2 - top / 2 + top / 4, near);

    const std::vector<placed_glyph> inherited = glyphs("a_not_inherited");
    ASSERT_EQ(inherited.size(), 2u);
    EXPECT_NEAR(inherited[0].y, -hang / 2, near);
    // The inner span sits on the outer span's alphabetic baseline.
    EXPECT_NEAR(inherited[1].y, -hang / 2, near);

    const std::vector<placed_glyph> shifted = glyphs("a_shifted");
    ASSERT_EQ(shifted.size(), 1u);
    EXPECT_NEAR(shifted[0].y, -hang / 2 - 10, near);

    // Along a path lying at y = 100.
    const std::vector<placed_glyph> path = glyphs("a_path");
    ASSERT_EQ(path.size(), 1u);
    EXPECT_NEAR(path[0].y, 100 - hang / 2, 1e-6);
    const std::vector<placed_glyph> dominant = glyphs("d_path");
    ASSERT_EQ(dominant.size(), 1u);
    EXPECT_NEAR(dominant[0].y, 100 + c, 1e-6);
}

// Glyph by glyph across the page the y moves as on a shaped line; down a
// column the baselines stand across it, the central one on the x, so an
// upright glyph moves sideways by the named baseline's distance from it.
TEST_F(baselines, vertical_and_reversed_lines_use_their_own_baselines)
{
    const std::vector<placed_glyph> rl = glyphs("rl_hanging");
    ASSERT_EQ(rl.size(), 1u);
    EXPECT_NEAR(rl[0].y, height(hanging), near);
    EXPECT_NEAR(glyphs("rl_plain")[0].y, 0, near);

    const double plain = box_centre_x(glyphs("tb_plain").at(0));
    const struct {
        const char* id;
        double shift;
    } cases[] = {
        {"tb_ideographic", -across_column(ideographic)},
        {"tb_text_top", -across_column(em_top)},
        {"tb_middle", 0},
    };
    ASSERT_GT(-across_column(ideographic), 1.0);
    for (const auto& c : cases) {
        const std::vector<placed_glyph> g = glyphs(c.id);
        ASSERT_EQ(g.size(), 1u) << c.id;
        EXPECT_NEAR(box_centre_x(g[0]) - plain, c.shift, 1e-9) << c.id;
    }
    // A span at half the size meets the column's ideographic edge with its
    // own: its left edge lies on the text's.
    const std::vector<placed_glyph> aligned = glyphs("tb_aligned");
    ASSERT_EQ(aligned.size(), 2u);
    const double ideo = across_column(ideographic);
    EXPECT_NEAR(box_centre_x(aligned[1]) - box_centre_x(glyphs("tb_plain_b").at(0)), ideo - ideo / 2, 1e-9);
}

} // namespace
