// The engine's image owns a tile cache whose pixel blocks come from the 3D
// host's allocator, which the host's plug-in imports. No such host loads
// this module, and the reader never fills that cache (it draws each tile
// straight into the buffer it was handed), but the engine still refers to
// the allocator: the module gives it one of its own over the C heap. The
// version script keeps both names inside the module, so they can't stand
// in for a host's allocator or be replaced by one.
#include "plugin/host_interface.hpp"

#include <cstdlib>

extern "C" void* mallocN(std::size_t size, const char*) { return std::malloc(size); }

extern "C" void freeN(void* pointer) { std::free(pointer); }
