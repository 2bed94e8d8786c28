// Where the blocks of tile pixels come from: a pair of calls the image's
// owner hands the engine. A tile asks once when it is rendered and once
// when it goes, never per sample, so two plain function pointers serve at
// no cost; an owner without an allocator of its own takes the C heap's.
#pragma once

#include <cstddef>
#include <cstdlib>

namespace dorlin {

struct pixel_allocator {
    // A block of at least `bytes` bytes, aligned for any pixel, or null
    // when there is no memory for it.
    using allocate_call = void* (*)(std::size_t bytes);
    // Gives back a block `allocate` gave; never called with null.
    using release_call = void (*)(void* block);

    static void* heap_allocate(std::size_t bytes) { return std::malloc(bytes); }
    static void heap_release(void* block) { std::free(block); }

    allocate_call allocate = heap_allocate;
    release_call release = heap_release;
};

} // namespace dorlin
