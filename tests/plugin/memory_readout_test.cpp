// The "Used: " figure: bytes in megabytes of 2^20, half a megabyte and up
// rounding up, on both sides of the point where the read-out leaves
// integer arithmetic.
#include "plugin/memory_readout.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct readout_case {
    std::uint64_t bytes;
    std::int32_t shown;
};

TEST(memory_readout, megabytes_round_half_up)
{
    constexpr std::uint64_t mb = std::uint64_t(1) << 20, half = mb / 2;
    constexpr std::uint64_t far = std::uint64_t(1) << 50; // 2^30 megabytes
    const readout_case cases[] = {
        {0, 0},
        {half - 1, 0},
        {half, 1},
        {mb, 1},
        {mb + half - 1, 1},
        {mb + half, 2},
        {36 * 4096 + 4 * 256 * 256 * 4, 1}, // 4096 records and four tiles: 1.14 MB
        {far - 1, 1 << 30},
        {far, 1 << 30},
        {far + half - 1, 1 << 30},
        {far + half, (1 << 30) + 1},
    };
    for (const readout_case& c : cases) EXPECT_EQ(dorlin::plugin::megabytes_shown(c.bytes), c.shown) << c.bytes;
}

} // namespace
