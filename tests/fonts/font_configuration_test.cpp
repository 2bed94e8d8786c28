// The tests draw text with the DejaVu faces and the EB Garamond faces and
// nothing else, whatever fonts the machine or its user has installed: ctest points fontconfig at the
// project's own configuration. These checks run first in the font tests and
// say plainly when that configuration is not the one in use, since every
// text test after them would then fail for a reason of the machine's.
#include "support/fonts/matched_face.hpp"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(font_configuration, the_tests_read_the_project_font_configuration)
{
    const char* in_use = std::getenv("FONTCONFIG_FILE");
    ASSERT_TRUE(in_use && std::string(in_use) == DORLIN_FONTS_CONF)
        << "the tests are not using the project's font configuration: FONTCONFIG_FILE is "
        << (in_use ? "'" + std::string(in_use) + "'" : std::string("not set")) << ", it should be '" << DORLIN_FONTS_CONF
        << "'. Run the tests through ctest, which sets it.";
}

TEST(font_configuration, every_installed_face_the_tests_see_is_a_dejavu_or_eb_garamond_face)
{
    ASSERT_TRUE(FcInit());
    FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    ASSERT_GT(fonts->nfont, 0) << "fontconfig finds no fonts in " << DORLIN_FONT_FOLDER
                               << ": install fonts-dejavu-core and fonts-dejavu-extra (make deps)";
    const std::string dejavu = std::filesystem::path(DORLIN_FONT_FOLDER).lexically_normal().string();
    const std::string garamond = std::filesystem::path(DORLIN_FEATURE_FONT_FOLDER).lexically_normal().string();
    int dejavu_faces = 0, garamond_faces = 0;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* path = nullptr;
        ASSERT_EQ(FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path), FcResultMatch);
        const std::string parent = std::filesystem::path(reinterpret_cast<const char*>(path)).parent_path().string();
        EXPECT_TRUE(parent == dejavu || parent == garamond)
            << reinterpret_cast<const char*>(path) << " is not one of the project's test fonts";
        dejavu_faces += parent == dejavu;
        garamond_faces += parent == garamond;
    }
    EXPECT_GT(dejavu_faces, 0) << "no DejaVu face in " << dejavu << ": install fonts-dejavu-core and fonts-dejavu-extra (make deps)";
    EXPECT_GT(garamond_faces, 0) << "no EB Garamond face in " << garamond << ": install fonts-ebgaramond (make deps)";
}

// What the configuration file itself says: each kind of family maps to the
// DejaVu face of that kind, and a family no face has to DejaVu Sans. The
// text tests also use faces of fonts-dejavu-extra.
TEST(font_configuration, families_map_to_the_dejavu_faces)
{
    const struct {
        const char* pattern;
        const char* file;
    } cases[] = {
        {"serif", "DejaVuSerif.ttf"},
        {"sans-serif", "DejaVuSans.ttf"},
        {"monospace", "DejaVuSansMono.ttf"},
        {"Times New Roman", "DejaVuSerif.ttf"},
        {"Courier New", "DejaVuSansMono.ttf"},
        {"No Such Family", "DejaVuSans.ttf"},
        {"DejaVu Sans:width=75", "DejaVuSansCondensed.ttf"},
        {"DejaVu Sans:weight=40", "DejaVuSans-ExtraLight.ttf"},
        {"DejaVu Serif:slant=110", "DejaVuSerif-Italic.ttf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dorlin::test::matched_face(c.pattern), c.file) << c.pattern << " (fonts-dejavu-core, fonts-dejavu-extra and fonts-ebgaramond must be installed)";
}

} // namespace
