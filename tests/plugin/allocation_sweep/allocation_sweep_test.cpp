// Every allocation of a small document's load and first tile fails in turn,
// once per run: each run must end with the system-error report (or, when
// the image object itself can't be had, as an invalid image: opaque red
// and no message), and the heap must stay sound through all of them (the
// address checker halts on the first fault, and leaks are counted at exit).
// The document draws through each painting stage: gradient, pattern,
// dashes, a shared use, text.
#include "failing_allocator.hpp"
#include "plugin/plugin_state.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

// The geometry library's FreeType engine allocates three arrays in its
// constructor's member list; when a later one can't be had, the earlier
// ones are lost with the half-made engine. Nothing outside the library can
// reach them, so the leak checker leaves that one constructor alone.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:agg::font_engine_freetype_base::font_engine_freetype_base\n";
}

namespace dorlin::test {
namespace {

using result_array = std::array<float, 8>;
const result_array opaque_red = {0.3307342529296875f, 0.9921875f, 0, 0, 0.99609375f, 0, 0, 0};
const std::string system_error_line = "DORLIN: a system exception ocurred=> : Cannot allocate memory\n";

// What one run printed and answered.
struct run_outcome {
    result_array result{};
    std::string printed; // standard output and standard error, in order
    int enable = 0;
};

// Standard output and error go to one file while a run lasts; the address
// checker keeps reporting to the real standard error.
class captured_output {
public:
    captured_output()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        // In the test framework's temporary folder; named before the failure
        // is armed, so that the name's own allocation is not one of those
        // that fail.
        path_ = ::testing::TempDir() + "dorlin_allocation_sweep_XXXXXX";
        file_ = mkstemp(path_.data());
        saved_out_ = dup(1);
        saved_err_ = dup(2);
        dup2(file_, 1);
        dup2(file_, 2);
    }
    ~captured_output()
    {
        restore();
        close(file_);
        unlink(path_.c_str());
    }
    std::string text()
    {
        restore();
        std::string all;
        char buffer[512];
        lseek(file_, 0, SEEK_SET);
        for (ssize_t n; (n = read(file_, buffer, sizeof buffer)) > 0;) all.append(buffer, std::size_t(n));
        return all;
    }

private:
    void restore()
    {
        if (saved_out_ < 0) return;
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(saved_out_, 1);
        dup2(saved_err_, 2);
        close(saved_out_);
        close(saved_err_);
        saved_out_ = saved_err_ = -1;
    }
    std::string path_;
    int file_ = -1, saved_out_ = -1, saved_err_ = -1;
};

class allocation_sweep : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
#if defined(__SANITIZE_ADDRESS__)
        // Reports must reach the real standard error, not a captured file.
        static int report_fd = dup(2);
        __sanitizer_set_report_fd(reinterpret_cast<void*>(std::intptr_t(report_fd)));
#endif
        // The settings hold the name only: the document is read from here.
        ASSERT_EQ(chdir(DORLIN_FIXTURES "/plugin"), 0);
    }

    // Answers one sample of the document's first tile, the document loaded
    // first when `failing_load`, else before the failure is armed; then
    // drops the texture and clears the error flag as the host's panel does.
    static run_outcome load_and_draw(bool failing_load, std::size_t failing = 0)
    {
        plugin_settings s{};
        s.enable = 1;
        s.alpha = 1.0f;
        s.fidelity = 1.0f;
        std::snprintf(s.file_name, sizeof s.file_name, "%s", "every_stage.svg");
        run_outcome outcome;
        outcome.result.fill(-1.0f);
        const float coord[2] = {-0.5f, -0.5f};
        {
            captured_output output;
            if (!failing_load) plugin::instance_hook(&s);
            if (failing) fail_allocation(failing);
            plugin::sample_hook(0, &s, coord, nullptr, nullptr, outcome.result.data());
            disarm_allocations();
            outcome.printed = output.text();
        }
        outcome.enable = s.enable;
        s.enable = 0;
        result_array ignored;
        plugin::sample_hook(0, &s, coord, nullptr, nullptr, ignored.data());
        plugin::callback_hook(0);
        return outcome;
    }

    // Fails each allocation in turn until a run gets through whole.
    static void sweep(bool failing_load)
    {
        // Once unbroken: what a run answers, and the process-wide set-up
        // (font configuration, the image registry's first slots) done
        // before the sweep, as a host would have it after its first texture.
        const run_outcome clean = load_and_draw(failing_load);
        ASSERT_EQ(clean.printed, "");
        ASSERT_EQ(clean.enable, 1);
        ASSERT_NE(clean.result, opaque_red);

        std::size_t n = 1;
        for (;; ++n) {
            const run_outcome run = load_and_draw(failing_load, n);
            if (!allocation_failed()) {
                // Past the last allocation: the run is the unbroken one.
                EXPECT_EQ(run.printed, "");
                EXPECT_EQ(run.result, clean.result);
                break;
            }
            SCOPED_TRACE("allocation " + std::to_string(n));
            ASSERT_EQ(run.result, opaque_red);
            if (run.printed.empty()) {
                // Only an image that could not be had answers without a
                // word, and it stays switched on.
                ASSERT_EQ(run.enable, 1);
            } else {
                ASSERT_EQ(run.printed, system_error_line);
                ASSERT_EQ(run.enable, 0);
            }
        }
        std::printf("allocation sweep: %zu allocations failed in turn\n", n - 1);
        EXPECT_GT(n, 20u);
    }
};

TEST_F(allocation_sweep, every_failed_allocation_of_the_first_tile_ends_it_with_the_system_error_report)
{
    sweep(false);
}

TEST_F(allocation_sweep, every_failed_allocation_of_the_load_ends_it_with_the_system_error_report)
{
    sweep(true);
}

} // namespace
} // namespace dorlin::test
