#include "imageio/finest_level.hpp"

#include "texture/tile.hpp"

#include <algorithm>
#include <cstdlib>

namespace dorlin::imageio {
namespace {

// Levels past the engine's cap would ask it for tiles it has no records
// for: a request up to highest_asked_level is met with the finest level the
// engine draws.
constexpr int highest_drawn_level = std::min(highest_asked_level, level_cap);

int clamped(long level) { return int(std::clamp<long>(level, lowest_finest_level, highest_drawn_level)); }

} // namespace

int finest_level(const int* configured, const char* environment)
{
    if (configured) return clamped(*configured);
    if (environment && *environment) {
        // A number out of long's range comes back as its end of the range,
        // which clamps the same way.
        char* end = nullptr;
        const long level = std::strtol(environment, &end, 10);
        if (*end == '\0') return clamped(level);
    }
    return default_finest_level;
}

} // namespace dorlin::imageio
