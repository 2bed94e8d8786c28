// The eviction order of a cache: its ready tiles in a ring with a hand
// that persists between evictions. The hand passes over a tile whose
// reference bit is set, clearing it (a second chance), and picks the first
// tile it finds unreferenced. New tiles join just behind the hand, so they
// are looked at last. Each pick costs amortised constant time: every step
// that doesn't pick clears a bit that only a sample sets again.
//
// Used under the cache's lock.
#pragma once

#include "texture/tile.hpp"

#include <cstddef>

namespace dorlin {

class clock_ring {
public:
    void insert(tile* t)
    {
        if (!hand_) {
            t->ring_prev = t->ring_next = t;
            hand_ = t;
        } else {
            t->ring_next = hand_;
            t->ring_prev = hand_->ring_prev;
            hand_->ring_prev->ring_next = t;
            hand_->ring_prev = t;
        }
        ++size_;
    }

    void remove(tile* t)
    {
        if (t->ring_next == t) hand_ = nullptr;
        else {
            if (hand_ == t) hand_ = t->ring_next;
            t->ring_prev->ring_next = t->ring_next;
            t->ring_next->ring_prev = t->ring_prev;
        }
        t->ring_prev = t->ring_next = nullptr;
        --size_;
    }

    // The next tile to evict, left in the ring; null when the ring is
    // empty. Two turns at most: the first clears every bit it passes.
    tile* pick()
    {
        for (std::size_t steps = 0; hand_ && steps <= 2 * size_; ++steps) {
            tile* t = hand_;
            hand_ = t->ring_next;
            if (!t->referenced.load(std::memory_order_relaxed)) return t;
            t->referenced.store(false, std::memory_order_relaxed);
        }
        return hand_;
    }

    tile* hand() const { return hand_; }
    std::size_t size() const { return size_; }

private:
    tile* hand_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace dorlin
