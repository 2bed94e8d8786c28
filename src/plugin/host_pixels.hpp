// The host's allocator as the engine's pixel allocator: every tile's pixel
// block is the host's memory, accounted under the plug-in's tag, so the
// host sees what its textures hold.
#pragma once

#include "plugin/host_interface.hpp"
#include "texture/pixel_allocator.hpp"

#include <cstddef>

namespace dorlin::plugin {

constexpr const char* pixel_tag = "dorlin::image";

inline void* allocate_host_pixels(std::size_t bytes) { return mallocN(bytes, pixel_tag); }
inline void release_host_pixels(void* block) { freeN(block); }

constexpr pixel_allocator host_pixels{allocate_host_pixels, release_host_pixels};

} // namespace dorlin::plugin
