#include "run_report.hpp"

#include "host_allocator.hpp"

#include <unistd.h>

namespace dorlin::host {
namespace {

// Every tile the plug-in renders takes one block from the host under this
// tag (a uniform tile gives it back at once), so the allocator's counts are
// the cache's render count and the tiles holding pixels.
const char tile_tag[] = "dorlin::image";
constexpr int bar_width = 40;

} // namespace

progress_bar::progress_bar(long total) : total_(total > 0 ? total : 1), enabled_(::isatty(STDERR_FILENO) == 1) {}

progress_bar::~progress_bar()
{
    if (enabled_ && shown_ >= 0) std::fprintf(stderr, "\r%*s\r", bar_width + 8, "");
}

void progress_bar::update(long done)
{
    if (!enabled_) return;
    int percent = int(done * 100 / total_);
    if (percent == shown_) return;
    shown_ = percent;
    int filled = percent * bar_width / 100;
    std::fprintf(stderr, "\r[%.*s%*s] %3d%%", filled, "########################################",
                 bar_width - filled, "", percent);
    std::fflush(stderr);
}

run_report::run_report() : start_(std::chrono::steady_clock::now()), allocations_at_start_(allocation_count()) {}

void run_report::print(const char* what, long samples, int threads, const plugin_settings& s) const
{
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    double rate = seconds > 0 ? double(samples) / seconds : 0.0;
    std::printf("%s in %.3f s: %ld samples, %.0f samples/s, %d thread%s, Used: %d MB, tiles rendered: %zu, "
                "tiles held: %zu\n",
                what, seconds, samples, rate, threads, threads == 1 ? "" : "s", s.memory_used, allocation_count() - allocations_at_start_,
                live_blocks(tile_tag));
    std::fflush(stdout);
}

} // namespace dorlin::host
