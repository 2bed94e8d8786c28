// dorlin-host as a user runs it: the verbs' command lines, their output and
// their exit status.
#include "support/plugin/hook_texture.hpp"
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using dorlin::test::run_host;

struct bad_command {
    const char* args;
    const char* complaint;
};

TEST(host_verbs, bad_command_lines_exit_2_with_a_reason)
{
    const bad_command cases[] = {
        {"render", "no document"},
        {"render x.svg", "no output"},
        {"render x.svg -o out.png --level 7", "levels 8 to 14"},
        {"render x.svg -o out.png --size", "needs a value"},
        {"render x.svg -o out.png --frobnicate", "unknown option"},
        {"render x.svg -o out.png --background red", "RRGGBB"},
        {"render x.svg -o out.png --extend wrap", "extend, repeat or clip"},
        {"sample x.svg 0", "FILE X Y"},
        {"sample x.svg 0 zero", "not a number"},
        {"sample x.svg 0 0 --dxt 1,0", "both --dxt and --dyt"},
        {"scene x.svg -o out.png --oversample 0", "--oversample"},
        {"scene x.svg -o out.png --pitch 90", "--pitch"},
        {"render x.svg -o out.png --threads 0", "--threads: 1 to 1024"},
        {"scene x.svg -o out.png --threads 1025", "--threads: 1 to 1024"},
        {"scene x.svg -o out.png --threads many", "--threads: not a whole number"},
        {"scene x.svg -o out.png --frames 5", "only with --zoom-into"},
        {"scene x.svg -o out.png --zoom-into 0,0 --frames 1", "2 to 10000 frames"},
        {"scene x.svg -o out.png --zoom-into 0,0", "2 to 10000 frames"},
        {"scene x.svg -o out.png --zoom-into 1.5,0 --frames 4", "a point of the square"},
        {"frame x.svg", "unknown verb"},
    };
    for (const bad_command& c : cases) {
        SCOPED_TRACE(c.args);
        auto r = run_host(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.complaint), std::string::npos) << r.err;
    }
}

TEST(host_verbs, sample_of_a_new_texture_prints_eight_floats_and_the_return_value)
{
    // An empty file name is a texture that is switched on but shows nothing.
    auto r = run_host("sample '' 0 0");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "0.3307342529296875 0.9921875 0 0 0.99609375 0 0 0 3\n");
}

TEST(host_verbs, sample_prints_each_float_exactly)
{
    // Column 128 of half_red.svg at level 8 is (255, 164, 164): colour
    // times alpha 16320 / 16384, intensity (255 + 164 + 164) x 64 / 3 = 12437
    // times alpha, and the slope toward the white column 129, 16320 - 12437.
    // A footprint of 192 pixels across picks level 8 just as Df.LoD 0 does.
    const std::string expected =
        "0.7561290264129638671875 0.9921875 0.63812255859375 0.63812255859375 0.99609375 0.23699951171875 0 0 3\n";
    const std::string file = "'" + dorlin::test::plugin_fixture("half_red.svg") + "' 0.00390625 0 ";
    for (const char* options : {"--lod 0", "--dxt 0.01041666,0 --dyt 0,-0.01041666"}) {
        SCOPED_TRACE(options);
        auto r = run_host("sample " + file + options);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected);
    }
}

TEST(host_verbs, a_file_name_longer_than_the_field_is_shortened)
{
    // 70 characters of path that name the same (missing) file: the host
    // makes it fit the 63-character field instead of cutting it.
    std::string name = "./././././././././././././././././././././././././././././missing.svg";
    auto r = run_host("sample " + name + " 0 0");
    // The plug-in switched the texture off: the answer is printed, and the
    // exit status says so.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the plug-in switched the texture off"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Couldn't open file missing.svg"), std::string::npos) << r.out;
}

} // namespace
