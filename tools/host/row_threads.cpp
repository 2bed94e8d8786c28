/*
 * Spreads numbered items over threads. Both public samplers only pick a band size and pass on to
 * one loop, where the calling thread works beside its helpers. Whoever finishes a band claims the
 * next, and control returns once the helpers are joined.
 */
#include "row_threads.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace dorlin::host {

int every_core()
{
    const unsigned n = std::thread::hardware_concurrency();
    // Zero means the core count is unknown.
    return n > 0 ? int(n) : 1;
}

namespace {

// Items 0..count-1, handed out from a shared counter `band` at a time.
void sample_bands(int count, int band, int threads, progress_bar& bar, const std::function<void(int item)>& draw_item)
{
    std::atomic<int> next{0}, done{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failure_mutex;
    auto work = [&](bool shows_progress) {
        // An exception leaving a helper's function would terminate the process, so it is kept for
        // the caller.
        try {
            for (int first = next++ * band; first < count && !failed.load(std::memory_order_relaxed);
                 first = next++ * band) {
                const int end = std::min(count, first + band);
                for (int item = first; item < end; ++item) draw_item(item);
                const int finished = done += end - first;
                // The bar is not shared: only the calling thread moves it.
                if (shows_progress) bar.update(finished);
            }
        } catch (...) {
            std::lock_guard lock(failure_mutex);
            if (!failure) failure = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work, false);
    work(true);
    for (auto& h : helpers) h.join();
    // Helpers can finish after the caller's last update, so the total is shown after the joins.
    bar.update(done);
    if (failure) std::rethrow_exception(failure);
}

} // namespace

void sample_rows(int rows, int threads, progress_bar& bar, const std::function<void(int row)>& draw_row)
{
    constexpr int bands_per_thread = 4;
    // 1080 rows on 8 threads: 1080 / 32 gives bands of 33, the last holding 24. Fewer rows than 32
    // still give bands of 1.
    sample_bands(rows, std::max(1, rows / (std::max(threads, 1) * bands_per_thread)), threads, bar, draw_row);
}

void sample_pieces(int pieces, int threads, progress_bar& bar, const std::function<void(int piece)>& draw_piece)
{
    sample_bands(pieces, 1, threads, bar, draw_piece);
}

} // namespace dorlin::host
