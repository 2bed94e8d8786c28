// The bytes of offscreen effect buffers one tile render may hold at once.
// Effects nest (a filtered group inside a filtered group ...), and each
// level keeps its buffers while the levels inside it draw: without a shared
// bound a small document could ask for gigabytes. An effect reserves what
// its buffers will take before it draws anything; one that doesn't fit is
// computed at a coarser resolution instead of being dropped.
#pragma once

#include <algorithm>
#include <cstddef>

namespace dorlin {

class effect_budget {
public:
    static constexpr std::size_t limit = std::size_t(64) << 20;
    // Kept back for effects deep in a nesting, which still get a buffer
    // of a few pixels when the rest is taken.
    static constexpr std::size_t floor_reserve = std::size_t(256) << 10;

    // What a new reservation may take and still leave the floor for
    // effects nested inside it.
    std::size_t available() const { return reserved_ + floor_reserve >= limit ? 0 : limit - floor_reserve - reserved_; }
    void reserve(std::size_t bytes) { reserved_ += bytes; }
    void release(std::size_t bytes) { reserved_ -= std::min(bytes, reserved_); }

    // Bytes of buffers actually held, and the most held at once.
    void hold(std::size_t bytes)
    {
        held_ += bytes;
        peak_ = std::max(peak_, held_);
    }
    void drop(std::size_t bytes) { held_ -= std::min(bytes, held_); }
    std::size_t held() const { return held_; }
    std::size_t peak() const { return peak_; }

private:
    std::size_t reserved_ = 0;
    std::size_t held_ = 0;
    std::size_t peak_ = 0;
};

} // namespace dorlin
