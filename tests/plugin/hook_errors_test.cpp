// How failures reach the host: the console line, "Enable" switched off, the
// error flag raised, opaque red; then the disabled texture drops its image
// and stays red until the host's callback lowers the flag.
#include "support/plugin/hook_texture.hpp"
#include "host_allocator.hpp"
#include "plugin/error_report.hpp"
#include "plugin/plugin_state.hpp"

#include <cerrno>

namespace {

using namespace dorlin::test;
using errors = hook_test;

const char svg_error_prefix[] = "DORLIN: an SVG processing exception occured=> ";

TEST_F(errors, a_missing_file_is_reported_switched_off_and_then_dropped)
{
    const std::string path = plugin_fixture("missing.svg");
    open("missing.svg");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(sample(0, 0), opaque_red);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              std::string(svg_error_prefix) + "Couldn't open file " + s.file_name + "\n");
    EXPECT_EQ(returned, 3);
    EXPECT_EQ(s.enable, 0);

    // Disabled with the flag up: red, and nothing held any more.
    EXPECT_EQ(sample(0, 0), opaque_red);
    EXPECT_EQ(s.instance, nullptr);
    EXPECT_EQ(dorlin::host::live_blocks("dorlin::image"), 0u);

    info().callback(0);
    EXPECT_EQ(sample(0, 0), transparent_black);
}

TEST_F(errors, instance_hook_reports_without_a_result)
{
    open("malformed.svg");
    ::testing::internal::CaptureStdout();
    info().instance(&s);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind(svg_error_prefix, 0), 0u);
    EXPECT_EQ(s.enable, 0);
    // The flag is up for every texture of the process.
    plugin_settings other = loaded_plugin().default_settings();
    float result[8];
    const float coord[2] = {0, 0};
    info().sample(0, &other, coord, nullptr, nullptr, result);
    EXPECT_EQ(result[1], opaque_red[1]);
}

// Documents that can't be read: each gives one SVG-processing line.
TEST_F(errors, unreadable_documents_are_reported_and_hold_nothing)
{
    for (const char* name : {"malformed.svg", "bad_path.svg", "unknown_unit.svg", "empty.svg"}) {
        SCOPED_TRACE(name);
        info().callback(0);
        s = loaded_plugin().default_settings();
        open(name);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(sample(0, 0), opaque_red);
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.rfind(svg_error_prefix, 0), 0u) << out;
        EXPECT_GT(out.size(), sizeof svg_error_prefix) << "the message is missing";
        EXPECT_EQ(s.enable, 0);
        sample(0, 0);
        EXPECT_EQ(s.instance, nullptr);
    }
}

// Path data that goes wrong ends the document with the reader's message:
// nothing of it draws, not the frame after the path, nor an element whose
// clip has the bad child. Samples on the frame and inside the square are
// the error's red.
TEST_F(errors, path_data_errors_end_the_document_before_anything_draws)
{
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"bad_path_before_frame.svg", "path_tokenizer::next : Invalid Character x"},
        {"bad_clip_child.svg", "parse_path: Command L: bad or missing parameters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        info().callback(0);
        s = loaded_plugin().default_settings();
        open(c.name);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(sample(-0.95f, 0.95f), opaque_red) << "on the frame";
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string(svg_error_prefix) + c.message + "\n");
        EXPECT_EQ(sample(-0.5f, 0.0f), opaque_red) << "inside";
        EXPECT_EQ(s.enable, 0);
    }
}

// Documents that read but draw nothing, nothing of any size, or geometry
// out of every range are no error: the texture stays on.
TEST_F(errors, odd_documents_draw_without_a_message)
{
    for (const char* name : {"only_defs.svg", "zero_size.svg", "huge.svg", "nan_transform.svg"}) {
        SCOPED_TRACE(name);
        s = loaded_plugin().default_settings();
        open(name);
        s.background[0] = 10;
        s.background[1] = 20;
        s.background[2] = 30;
        ::testing::internal::CaptureStdout();
        result_array r = sample(0.25f, -0.25f);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(s.enable, 1);
        EXPECT_EQ(r[4], 0.99609375f);
        drop(s);
    }
}

TEST_F(errors, a_degenerate_box_is_all_background)
{
    // A lone horizontal line has a box without height.
    open("zero_size.svg");
    s.background[2] = 255;
    for (float x : {-0.9f, 0.0f, 0.9f}) {
        result_array r = sample(x, 0);
        EXPECT_EQ(r[3], 0.9921875f);
        EXPECT_EQ(r[1], 0.0f);
    }
}

TEST_F(errors, a_host_out_of_memory_is_a_system_error)
{
    // The tile's pixel block can't be had from the host.
    open("squares.svg");
    dorlin::host::refuse_allocations(true);
    ::testing::internal::CaptureStderr();
    result_array r = sample(-0.5f, 0.5f);
    const std::string err = ::testing::internal::GetCapturedStderr();
    dorlin::host::refuse_allocations(false);
    EXPECT_EQ(err, "DORLIN: a system exception ocurred=> : Cannot allocate memory\n");
    EXPECT_EQ(r, opaque_red);
    EXPECT_EQ(returned, 3);
    EXPECT_EQ(s.enable, 0);
    EXPECT_EQ(sample(-0.5f, 0.5f), opaque_red) << "the error flag is up";
    EXPECT_EQ(s.instance, nullptr);
}

TEST_F(errors, an_allocation_failure_reads_as_one_whatever_errno_the_host_left)
{
    // A host allocator that says nothing through errno: the line still
    // names the failure, not what errno held before.
    for (int before : {0, ENOENT}) {
        SCOPED_TRACE(before);
        info().callback(0);
        s = loaded_plugin().default_settings();
        open("squares.svg");
        errno = before;
        dorlin::host::refuse_allocations(true, false);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(sample(-0.5f, 0.5f), opaque_red);
        const std::string err = ::testing::internal::GetCapturedStderr();
        dorlin::host::refuse_allocations(false);
        EXPECT_EQ(err, "DORLIN: a system exception ocurred=> : Cannot allocate memory\n");
        EXPECT_EQ(s.enable, 0);
        drop(s);
    }
}

TEST_F(errors, a_syntax_error_is_one_line)
{
    // malformed.svg leaves its rect open and closes the svg on line 3. The
    // parser's message ends with a line feed of its own.
    open("malformed.svg");
    ::testing::internal::CaptureStdout();
    sample(0, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "DORLIN: an SVG processing exception occured=> mismatched tag at line 3\n");
}

TEST(error_report, an_svg_error_line_ends_with_exactly_one_line_feed)
{
    const struct {
        const char* message;
        const char* line;
    } cases[] = {
        {"Couldn't open file a.svg", "DORLIN: an SVG processing exception occured=> Couldn't open file a.svg\n"},
        {"junk after document element at line 2\n",
         "DORLIN: an SVG processing exception occured=> junk after document element at line 2\n"},
        {"", "DORLIN: an SVG processing exception occured=> \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        plugin_settings s{};
        ::testing::internal::CaptureStdout();
        dorlin::plugin::report_svg_error(s, c.message, nullptr);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.line);
    }
    dorlin::plugin::error_flag = 0;
}

TEST(error_report, the_system_error_line_ends_with_the_errno_text)
{
    plugin_settings s{};
    s.enable = 1;
    float result[8];
    dorlin::plugin::error_flag = 0;
    errno = ENOENT;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(dorlin::plugin::report_system_error(s, result), 3);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "DORLIN: a system exception ocurred=> : No such file or directory\n");
    EXPECT_EQ(s.enable, 0);
    EXPECT_EQ(dorlin::plugin::error_flag, 1);
    EXPECT_EQ(result[1], 0.9921875f);
    s.enable = 1;
    EXPECT_EQ(dorlin::plugin::report_system_error(s, nullptr), 1);
    dorlin::plugin::error_flag = 0;
}

} // namespace
