// feDiffuseLighting and feSpecularLighting: the input's alpha as a height
// field lit by the step's light. The surface normal comes from Sobel
// differences of neighbours one kernel unit apart, one-sided along the
// filter region's edges.
#include "render/effects/color_space.hpp"
#include "render/effects/effect_steps.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"

#include <agg_basics.h>

#include <algorithm>
#include <cmath>

namespace dorlin {

namespace {

struct light_vector {
    double x = 0, y = 0, z = 1;
};

light_vector unit(double x, double y, double z)
{
    const double n = std::sqrt(x * x + y * y + z * z);
    if (!(n > 0.0)) return {0, 0, 1};
    return {x / n, y / n, z / n};
}

double dot(const light_vector& a, const light_vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Steps past any buffer make flat surfaces.
constexpr double max_step = double(1 << 20);

// A light placed into the buffer's pixels.
struct placed {
    light_kind kind = light_kind::distant;
    light_vector direction; // toward a distant light
    double x = 0, y = 0, z = 0;
    light_vector spot_axis;
    double spot_exponent = 1, cone_cos = -2;
};

placed place_light(const lighting_step& op, const agg::trans_affine& m)
{
    placed p;
    if (!op.has_light) {
        p.direction = {0, 0, 1};
        return p;
    }
    const light_values& light = op.light;
    p.kind = light.kind;
    const double deg = agg::pi / 180.0;
    if (p.kind == light_kind::distant) {
        const double a = light.azimuth * deg, e = light.elevation * deg;
        p.direction = {std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e)};
        return p;
    }
    // Heights scale as the units do on average.
    const double z_scale = std::sqrt(std::fabs(m.determinant()));
    p.x = light.position[0];
    p.y = light.position[1];
    m.transform(&p.x, &p.y);
    p.z = light.position[2] * z_scale;
    if (p.kind == light_kind::spot) {
        double tx = light.points_at[0], ty = light.points_at[1];
        m.transform(&tx, &ty);
        p.spot_axis = unit(tx - p.x, ty - p.y, light.points_at[2] * z_scale - p.z);
        p.spot_exponent = light.specular_exponent;
        if (light.cone_angle >= 0.0) p.cone_cos = std::cos(light.cone_angle * deg);
    }
    return p;
}

// Pixels between the neighbours that make the normal.
int step_of(const lighting_step& op, const agg::trans_affine& m)
{
    if (!(op.unit > 0.0)) return 1;
    return int(std::fmax(1.0, std::fmin(max_step, std::round(op.unit * std::sqrt(std::fabs(m.determinant()))))));
}

// The colour (premultiplied, 0..1, alpha last) lit by `light` (colour x
// intensity) on a surface of normal n with the unit vector l toward the
// light.
struct diffuse {
    double constant;
    void operator()(const light_vector& n, const light_vector& l, const float light[3], float out[4]) const
    {
        const float k = float(constant * dot(n, l));
        for (int c = 0; c < 3; ++c) out[c] = k * light[c];
        out[3] = 1.0f;
    }
};

struct specular {
    double constant;
    double exponent;
    void operator()(const light_vector& n, const light_vector& l, const float light[3], float out[4]) const
    {
        const light_vector h = unit(l.x, l.y, l.z + 1.0);
        const double nh = dot(n, h);
        const float k = float(constant * (nh > 0.0 ? std::pow(nh, exponent) : 0.0));
        // The highlight is meant to be added to the lit surface's own
        // colour (an arithmetic composite with k2 = k3 = 1): its channels
        // are the light itself, already premultiplied by an alpha that is
        // their largest, not to be weakened by that alpha a second time.
        for (int c = 0; c < 3; ++c) out[c] = std::clamp(k * light[c], 0.0f, 1.0f);
        out[3] = std::max({out[0], out[1], out[2]});
    }
};

template <class Shade> void light_surface(req_filter& effect, const lighting_step& op, Shade shade)
{
    const rendering_buffer& in = effect.input(0);
    rendering_buffer& out = effect.output();
    const agg::trans_affine& m = effect.primitive_transform();
    const int d = step_of(op, m);
    const double surface_scale = op.surface_scale;
    // Without a kernel unit the slope is taken per user unit, not per
    // pixel, and heights are in pixels as the positions are.
    const double per_unit = op.unit > 0.0 ? 1.0 : effect.user_scale();
    const double height = surface_scale * effect.user_scale();
    const placed light = place_light(op, m);
    float color[4];
    straight_color(op.color, effect.working_space(), color);
    const pixel_rect edges = within(effect.filter_area(), in);
    if (edges.empty()) return;
    using order = agg::order_bgra;
    auto alpha = [&](int j, int i) { return pixel_at(in, j, i)[order::A] / 255.0; };
    for_each_pixel(out, intersect(effect.output_area(), edges), [&](int j, int i) {
        // Neighbours one step away, the pixel itself past an edge.
        const int l = j - d >= edges.x1 ? j - d : j, r = j + d <= edges.x2 ? j + d : j;
        const int u = i - d >= edges.y1 ? i - d : i, b = i + d <= edges.y2 ? i + d : i;
        double dx = 0, wx = 0, dy = 0, wy = 0;
        const int rows[3] = {u, i, b}, cols[3] = {l, j, r};
        const double weight[3] = {1, 2, 1};
        for (int k = 0; k < 3; ++k) {
            const bool row_there = k == 1 || rows[k] != i, col_there = k == 1 || cols[k] != j;
            if (row_there) {
                dx += weight[k] * (alpha(r, rows[k]) - alpha(l, rows[k]));
                wx += weight[k];
            }
            if (col_there) {
                dy += weight[k] * (alpha(cols[k], b) - alpha(cols[k], u));
                wy += weight[k];
            }
        }
        const double span_x = (r - l) / double(d), span_y = (b - u) / double(d);
        const double nx = span_x > 0 ? -surface_scale * 2.0 * dx / (wx * span_x) * per_unit : 0.0;
        const double ny = span_y > 0 ? -surface_scale * 2.0 * dy / (wy * span_y) * per_unit : 0.0;
        const light_vector n = unit(nx, ny, 1.0);
        light_vector to_light = light.direction;
        float lit[3] = {color[0], color[1], color[2]};
        if (light.kind != light_kind::distant) {
            to_light = unit(light.x - j, light.y - i, light.z - height * alpha(j, i));
            if (light.kind == light_kind::spot) {
                const double c = -dot(to_light, light.spot_axis);
                const double k = c > 0.0 && c >= light.cone_cos ? std::pow(c, light.spot_exponent) : 0.0;
                for (float& v : lit) v = float(v * k);
            }
        }
        float result[4];
        shade(n, to_light, lit, result);
        write_premultiplied(pixel_at(out, j, i), {result[0], result[1], result[2], result[3]});
    });
}

} // namespace

pixel_reach reach(const lighting_step& op, const agg::trans_affine& m)
{
    const double s = step_of(op, m);
    return {s + 1.0, s + 1.0};
}

void run(req_filter& effect, const effect_step& step, const lighting_step& op)
{
    if (!effect.runs_graph()) return pass_input(effect, step);
    if (op.specular) light_surface(effect, op, specular{op.constant, op.exponent});
    else light_surface(effect, op, diffuse{op.constant});
}

} // namespace dorlin
