// The "Used: " read-out: 36 bytes per tile record plus the pixels of every
// tile that holds some, in megabytes rounded half up, and the "Mem Max"
// budget the cache keeps.
#pragma once

#include "plugin/host_interface.hpp"
#include "plugin/shared_fields.hpp"
#include "texture/tile_cache.hpp"

#include <cstdint>

namespace dorlin::plugin {

// Megabytes shown for a byte count: truncation of bytes / 2^20 + 0.5.
// Asked on every sample: below 2^50 bytes the double sum is exact and its
// truncation is the integer (bytes + half a megabyte) >> 20, which fits 32
// bits, found without a trip through floating point; beyond (a petabyte)
// the conversion answers as it always has.
inline std::int32_t megabytes_shown(std::uint64_t bytes)
{
    constexpr int megabyte_shift = 20;
    constexpr std::uint64_t exact_below = std::uint64_t(1) << 50;
    if (bytes < exact_below) [[likely]]
        return std::int32_t((bytes + (std::uint64_t(1) << (megabyte_shift - 1))) >> megabyte_shift);
    constexpr double per_byte = 9.5367431640625e-07; // 2^-20
    return std::int32_t(double(bytes) * per_byte + 0.5);
}

// Hands "Mem Max" to the cache, which keeps it whenever it adds a tile.
inline void apply_memory_max(const plugin_settings& s, tile_cache& cache) { cache.set_budget(read_shared(s.memory_max)); }

// Updates s.memory_used, writing the block only when the figure changes:
// every thread sampling the texture reads that line.
inline void update_memory(plugin_settings& s, const tile_cache& cache)
{
    const std::int32_t shown = megabytes_shown(cache.memory_bytes());
    if (read_shared(s.memory_used) != shown) write_shared(s.memory_used, shown);
}

} // namespace dorlin::plugin
