// `dorlin-host scene`: a perspective view of a ground plane covered with the
// texture in Repeat mode. Each screen pixel is oversampled; every sub-sample
// carries texture coordinates from the ray's hit on the plane and a footprint
// from the coordinates' screen-space derivatives (the difference to the
// neighbouring sub-samples), so near pixels read fine levels of the pyramid
// and far pixels coarse ones, as in a renderer with oversampling.
#include "ground_view.hpp"
#include "host_texture.hpp"
#include "png_output.hpp"
#include "row_threads.hpp"
#include "run_report.hpp"
#include "texture_options.hpp"
#include "verbs.hpp"
#include "zoom_dive.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

namespace dorlin::host {
namespace {

// A piece of the picture one thread samples at a time. Narrow enough that
// a band of rows has a piece for each core; short enough that a band holds
// few tiles.
constexpr int piece_columns = 64, piece_rows = 8;

struct scene_request : picture_arguments, ground_view {
    int oversample = 3;
    bool dive = false;       // --zoom-into: a flight into one point instead
    float dive_point[2] = {0, 0};
    int frames = 0;
};

scene_request parse(const plugin_library& plugin, const std::vector<std::string>& args)
{
    scene_request r;
    r.texture.settings = plugin.default_settings();
    r.texture.type = extend_repeat;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--width") r.width = int_value(a, option_value(args, i));
        else if (a == "--height") r.height = int_value(a, option_value(args, i));
        else if (a == "--oversample") r.oversample = int_value(a, option_value(args, i));
        else if (a == "--period") r.period = double_value(a, option_value(args, i));
        else if (a == "--pitch") r.pitch = double_value(a, option_value(args, i));
        else if (a == "--yaw") r.yaw = double_value(a, option_value(args, i));
        else if (a == "--zoom-into") {
            vector_value(a, option_value(args, i), r.dive_point);
            r.dive = true;
        } else if (a == "--frames") r.frames = int_value(a, option_value(args, i));
        else parse_picture_argument("scene", args, i, r);
    }
    check_picture_arguments("scene", r);
    if (r.width < 1 || r.height < 1 || r.width > 16384 || r.height > 16384)
        throw usage_error("scene: --width and --height from 1 to 16384");
    if (r.oversample < 1 || r.oversample > 16) throw usage_error("--oversample: 1 to 16");
    if (!(r.period > 0)) throw usage_error("--period: a positive length");
    if (!(r.pitch > 0 && r.pitch < 90)) throw usage_error("--pitch: between 0 and 90 degrees");
    if (r.frames != 0 && !r.dive) throw usage_error("--frames: only with --zoom-into");
    if (r.dive && (r.frames < 2 || r.frames > 10000)) throw usage_error("--frames: 2 to 10000 frames");
    if (r.dive && !(std::fabs(r.dive_point[0]) <= 1 && std::fabs(r.dive_point[1]) <= 1))
        throw usage_error("--zoom-into: a point of the square, X and Y from -1 to 1");
    return r;
}

// The texture's colour at one hit, premultiplied, laid over the ground.
colour shade(host_texture& texture, int type, const ground_camera::hit& h, const float dxt[2], const float dyt[2])
{
    float result[8];
    texture.sample(type, h.u, h.v, dxt, dyt, result);
    std::uint8_t straight[4];
    result_to_rgba8(result, straight);
    double alpha = straight[3] / 255.0;
    colour c{straight[0] / 255.0 * alpha, straight[1] / 255.0 * alpha, straight[2] / 255.0 * alpha};
    c = c + ground_base * (1 - alpha);
    double clear = clearness(h.distance);
    return c * clear + sky_horizon * (1 - clear);
}

// The footprint edge toward a neighbouring sub-sample; where the neighbour
// misses the plane (at the horizon) the one on the other side stands in.
void derivative(const ground_camera& camera, const ground_camera::hit& h, double sx, double sy, double ex,
                double ey, float out[2])
{
    if (auto n = camera.trace(sx + ex, sy + ey)) {
        out[0] = n->u - h.u;
        out[1] = n->v - h.v;
    } else if (auto p = camera.trace(sx - ex, sy - ey)) {
        out[0] = h.u - p->u;
        out[1] = h.v - p->v;
    } else {
        out[0] = out[1] = 0;
    }
}

} // namespace

int run_scene(const plugin_library& plugin, const std::vector<std::string>& args)
{
    scene_request r = parse(plugin, args);
    if (r.dive) {
        dive_request d;
        d.picture = r;
        d.width = r.width;
        d.height = r.height;
        d.x = r.dive_point[0];
        d.y = r.dive_point[1];
        d.frames = r.frames;
        return run_zoom_dive(plugin, d);
    }
    std::string output = std::filesystem::absolute(r.output).string();
    set_file_name(r.texture.settings, r.file);
    ground_camera camera(r);

    std::vector<std::uint8_t> rgba(std::size_t(r.width) * std::size_t(r.height) * 4);
    const int k = r.oversample;
    const double sub = 1.0 / k;
    const int threads = picture_threads(r);
    std::atomic<long> samples{0};
    run_report report;
    host_texture texture(plugin, r.texture.settings);
    // Pieces of piece_rows x piece_columns pixels, numbered along each band
    // of rows and the bands down the picture: the threads work side by side
    // across one band, each on its own columns, so the tiles they need at
    // once are those of a few rows however deep the plane's levels go.
    const int columns_of_pieces = (r.width + piece_columns - 1) / piece_columns;
    const int pieces = columns_of_pieces * ((r.height + piece_rows - 1) / piece_rows);
    {
        progress_bar bar(pieces);
        sample_pieces(pieces, threads, bar, [&](int piece) {
            const int first_row = piece / columns_of_pieces * piece_rows;
            const int first_column = piece % columns_of_pieces * piece_columns;
            const int end_column = std::min(r.width, first_column + piece_columns);
            long piece_samples = 0;
            for (int row = first_row; row < std::min(r.height, first_row + piece_rows); ++row) {
                for (int column = first_column; column < end_column; ++column) {
                    colour sum;
                    for (int j = 0; j < k; ++j)
                        for (int i = 0; i < k; ++i) {
                            double sx = column + (i + 0.5) * sub, sy = row + (j + 0.5) * sub;
                            auto h = camera.trace(sx, sy);
                            if (!h) {
                                sum = sum + sky(camera.elevation(sx, sy));
                                continue;
                            }
                            float dxt[2], dyt[2];
                            derivative(camera, *h, sx, sy, sub, 0, dxt);
                            derivative(camera, *h, sx, sy, 0, sub, dyt);
                            sum = sum + shade(texture, r.texture.type, *h, dxt, dyt);
                            ++piece_samples;
                        }
                    sum = sum * (1.0 / (k * k));
                    std::uint8_t* p = &rgba[(std::size_t(row) * std::size_t(r.width) + std::size_t(column)) * 4];
                    p[0] = std::uint8_t(std::lround(std::fmin(sum.r, 1.0) * 255));
                    p[1] = std::uint8_t(std::lround(std::fmin(sum.g, 1.0) * 255));
                    p[2] = std::uint8_t(std::lround(std::fmin(sum.b, 1.0) * 255));
                    p[3] = 255;
                }
            }
            samples += piece_samples;
        });
    }
    report.print(("scene " + std::to_string(r.width) + "x" + std::to_string(r.height) + ", " + std::to_string(k) +
                  "x" + std::to_string(k) + " oversampling")
                     .c_str(),
                 samples.load(), threads, texture.settings());
    write_png(output, r.width, r.height, rgba);
    return texture.exit_status();
}

} // namespace dorlin::host
