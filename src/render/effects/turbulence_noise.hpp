// The noise behind feTurbulence: the lattice of gradients SVG defines for
// it, made from the seed by its random sequence, and the sum of octaves of
// that noise at a point, with the frequencies and lattice wrapped so that a
// tile of the given size repeats without a seam when asked. Other programs
// draw the same noise from the same seed; keeping to the definition's
// arithmetic keeps the textures alike.
#pragma once

#include <array>
#include <cstdint>

namespace dorlin {

struct noise_tile {
    double x = 0, y = 0, width = 0, height = 0;
};

class turbulence_noise {
public:
    static constexpr int lattice_size = 0x100;

    explicit turbulence_noise(double seed);

    // The sum over `octaves` octaves for one channel (0..3) at a point: of
    // the noise itself for fractal noise, of its magnitude for turbulence.
    double sum(int channel, double x, double y, double base_x, double base_y, int octaves, bool fractal,
               const noise_tile* stitch) const;

private:
    struct wrap_info {
        std::int64_t width, height, wrap_x, wrap_y;
    };
    double noise(int channel, double x, double y, const wrap_info* wrap) const;

    std::array<int, lattice_size + lattice_size + 2> selector_{};
    std::array<std::array<std::array<double, 2>, lattice_size + lattice_size + 2>, 4> gradient_{};
};

} // namespace dorlin
