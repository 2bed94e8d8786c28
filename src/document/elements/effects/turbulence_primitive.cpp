/*
 * Reads the noise settings of the step, bringing the frequencies and the octave count into range
 * as they are stored.
 */
#include "document/elements/effects/turbulence_primitive.hpp"

#include "document/elements/effects/number_list.hpp"
#include "syntax/length.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

} // namespace

void fe_turbulence::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (is(name, "baseFrequency")) {
        std::vector<double> f;
        // Negative frequencies are errors; they give no noise.
        if (read_number_list(value, f, 2) && !f.empty()) {
            base_x_ = f[0];
            // With one number back() is f[0] again, so both axes share it.
            base_y_ = f.back();
        }
        // Written as a negated test so that NaN fails too; one bad axis clears both.
        if (!(base_x_ >= 0.0 && base_y_ >= 0.0 && std::isfinite(base_x_) && std::isfinite(base_y_)))
            base_x_ = base_y_ = 0.0;
    } else if (is(name, "numOctaves")) {
        const double n = to_number(value);
        // The minimum is taken before the cast, since a huge double would overflow int: 1e30 gives
        // 24, 2.7 gives 2, NaN or a negative 0.
        octaves_ = n >= 0.0 ? int(std::fmin(n, double(max_octaves))) : 0;
    } else if (is(name, "seed")) {
        seed_ = to_number(value);
    } else if (is(name, "type")) {
        if (is(value, "fractalNoise")) fractal_ = true;
        else if (is(value, "turbulence")) fractal_ = false;
    } else if (is(name, "stitchTiles")) {
        // Unlike "type", any other word here resets the flag.
        stitch_ = is(value, "stitch");
    } else {
        filter_primitive::set_attribute(loader, name, value);
    }
}

} // namespace dorlin
