// A pixel allocator over the C heap that counts what it holds, for tests
// that check what a tile cache keeps and gives back. The counts are the
// process's: every cache made with it adds to them.
#pragma once

#include "texture/pixel_allocator.hpp"

#include <atomic>
#include <cstddef>
#include <cstdlib>

namespace dorlin::test {

class counted_pixels {
public:
    static pixel_allocator allocator() { return {allocate, release}; }

    // Blocks and bytes given out and not yet given back; blocks given out.
    static std::size_t live_blocks() { return counts().blocks.load(); }
    static std::size_t live_bytes() { return counts().bytes.load(); }
    static std::size_t allocations() { return counts().allocations.load(); }

private:
    // Each block carries its size in front, 16 bytes so that the block
    // after it stays aligned for any pixel.
    struct alignas(16) header {
        std::size_t bytes;
    };
    struct tallies {
        std::atomic<std::size_t> blocks{0}, bytes{0}, allocations{0};
    };
    static tallies& counts()
    {
        static tallies t;
        return t;
    }
    static void* allocate(std::size_t bytes)
    {
        auto* h = static_cast<header*>(std::malloc(sizeof(header) + bytes));
        if (!h) return nullptr;
        h->bytes = bytes;
        counts().blocks += 1;
        counts().bytes += bytes;
        counts().allocations += 1;
        return h + 1;
    }
    static void release(void* block)
    {
        header* h = static_cast<header*>(block) - 1;
        counts().blocks -= 1;
        counts().bytes -= h->bytes;
        std::free(h);
    }
};

} // namespace dorlin::test
