// An allocator that fails one chosen allocation: the N-th after it is armed.
// It stands in for operator new (the engine, the standard library and the
// geometry library's pod arrays), for the host's mallocN (tile pixels) and
// for malloc as the XML parser and FreeType call it. malloc from anywhere
// else (fontconfig, the C library) is passed through uncounted: what those
// do when memory runs out is not ours to answer for.
#pragma once

#include <cstddef>

namespace dorlin::test {

// Counts allocations from now on and fails the n-th (1 = the next one);
// every allocation after it succeeds again.
void fail_allocation(std::size_t n);
// Stops counting.
void disarm_allocations();
// Whether the armed allocation was reached and failed.
bool allocation_failed();
// Allocations counted since the last arming.
std::size_t counted_allocations();

} // namespace dorlin::test
