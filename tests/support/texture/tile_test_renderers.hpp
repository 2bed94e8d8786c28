// Synthetic region renderers: each paints a pixel from its position in the
// whole level image (border pixels included, so they may lie outside it).
#pragma once

#include "base/color.hpp"
#include "texture/region_renderer.hpp"
#include "texture/tile.hpp"

#include <functional>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace dorlin::testing {

struct region_call {
    int level, tile_x, tile_y;
    unsigned width, height;
};

class pattern_renderer : public region_renderer {
public:
    // colour(level, column, row) of the level image
    using pattern = std::function<rgba8(int, int, int)>;
    explicit pattern_renderer(pattern p) : pattern_(std::move(p)) {}
    pattern_renderer(pattern_renderer&& other) noexcept
        : calls(std::move(other.calls)), fail(other.fail), pattern_(std::move(other.pattern_))
    {
    }

    void render_region(int level, int tile_x, int tile_y, rendering_buffer& target) override
    {
        {
            // Tiles of one cache may render on several threads at once.
            std::lock_guard lock(calls_mutex);
            calls.push_back({level, tile_x, tile_y, target.width(), target.height()});
        }
        if (fail) throw std::runtime_error("render failed");
        for (unsigned y = 0; y < target.height(); ++y)
            for (unsigned x = 0; x < target.width(); ++x) {
                const int column = tile_x * tile_size + int(x) - tile_border;
                const int row = tile_y * tile_size + int(y) - tile_border;
                const rgba8 c = pattern_(level, column, row);
                std::uint8_t* p = target.row_ptr(int(y)) + 4 * x;
                p[0] = c.b;
                p[1] = c.g;
                p[2] = c.r;
                p[3] = c.a;
            }
    }

    std::vector<region_call> calls;
    std::mutex calls_mutex;
    bool fail = false;

private:
    pattern pattern_;
};

inline rgba8 grey(int v) { return rgba8(agg::int8u(v), agg::int8u(v), agg::int8u(v), 255); }

} // namespace dorlin::testing
