// What a sampling verb tells the user while and after it runs: a progress
// bar on standard error when that is a terminal, and one closing line with
// the time, the sample rate and the threads that sampled, the plug-in's "Used: " read-out and the tile
// counts seen through the host's allocator.
#pragma once

#include "plugin/host_interface.hpp"

#include <chrono>
#include <cstddef>
#include <cstdio>

namespace dorlin::host {

class progress_bar {
public:
    explicit progress_bar(long total);
    ~progress_bar();
    progress_bar(const progress_bar&) = delete;
    progress_bar& operator=(const progress_bar&) = delete;

    void update(long done);

private:
    long total_;
    int shown_ = -1;
    bool enabled_;
};

class run_report {
public:
    run_report();

    // The closing line, on standard output.
    void print(const char* what, long samples, int threads, const plugin_settings& s) const;

private:
    std::chrono::steady_clock::time_point start_;
    std::size_t allocations_at_start_;
};

} // namespace dorlin::host
