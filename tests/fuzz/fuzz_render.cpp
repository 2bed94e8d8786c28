// Whole documents through the whole engine: read, measured, then a few tiles
// of two small levels rendered through the tile cache, and everything
// destroyed. Any input either loads or fails with the engine's exception.
#include "fuzz_file.hpp"
#include "base/exception.hpp"
#include "texture/image.hpp"

#include <cstdint>

namespace {

// Level 8 is one tile; level 9 is two by two, of which two are drawn.
struct tile_position {
    int level;
    unsigned px, py;
};
constexpr tile_position tiles[] = {{8, 0, 0}, {9, 0, 0}, {9, 300, 400}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const dorlin::fuzz::fuzz_file file("dorlin_fuzz_render", data, size);
    if (!file.written()) return 0;
    dorlin::image_options options;
    options.document_path = file.path();
    options.background = dorlin::rgba8(0, 0, 0, 255);
    try {
        dorlin::image img(options);
        if (img.is_valid()) {
            for (const tile_position& t : tiles) img.cache().lookup(t.level, t.px, t.py, img);
            // One sample with a long footprint: through the anisotropic
            // filter when a wrapper opted in.
            const float dxt[2] = {0.5f, 0.1f}, dyt[2] = {-0.01f, 0.02f};
            float result[8];
            img.write_any_sample(9, dorlin::extend_repeat, 0.3f, -0.2f, dxt, dyt, 1, 0.0f, result);
        }
    } catch (const dorlin::document_error&) {
    }
    return 0;
}
