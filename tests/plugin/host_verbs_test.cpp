// dorlin-host as a user runs it: the verbs' command lines, their output and
// their exit status.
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

TEST(host_verbs, a_file_name_longer_than_the_field_is_shortened)
{
    // 70 characters of path that name the same (missing) file: the host
    // makes it fit the 63-character field instead of cutting it.
    std::string name = "./././././././././././././././././././././././././././././missing.svg";
    auto r = run_host("sample " + name + " 0 0");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Couldn't open file missing.svg"), std::string::npos) << r.out;
}

} // namespace
