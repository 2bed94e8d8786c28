// The "Used: " read-out: 36 bytes per tile record plus the pixels of every
// tile that holds some, in megabytes rounded half up, and the "Mem Max"
// limit it is held to.
#pragma once

#include "plugin/host_interface.hpp"
#include "texture/tile_cache.hpp"

#include <cstdint>

namespace dorlin::plugin {

// Megabytes shown for a byte count: truncation of bytes / 2^20 + 0.5.
inline std::int32_t megabytes_shown(std::uint32_t bytes)
{
    constexpr double per_byte = 9.5367431640625e-07; // 2^-20
    return std::int32_t(double(bytes) * per_byte + 0.5);
}

// Updates s.memory_used and, when it exceeds a non-zero "Mem Max", asks the
// cache to evict (the cache itself limits how often it looks).
inline void update_memory(plugin_settings& s, tile_cache& cache)
{
    s.memory_used = megabytes_shown(cache.memory_bytes());
    if (s.memory_max != 0 && s.memory_used > s.memory_max) {
        cache.enforce(s.memory_max);
        s.memory_used = megabytes_shown(cache.memory_bytes());
    }
}

} // namespace dorlin::plugin
