// `dorlin-host render`: samples the centre of every pixel of the texture
// square through the sample hook and writes the picture as a PNG.
#include "host_texture.hpp"
#include "png_output.hpp"
#include "row_threads.hpp"
#include "run_report.hpp"
#include "texture_options.hpp"
#include "verbs.hpp"

#include <filesystem>

namespace dorlin::host {
namespace {

// Levels the panel's "Df.LoD: " reaches: 0..6 is 256 .. 16384 pixels.
constexpr int first_default_level = 8;
constexpr int last_default_level = 14;

struct render_request : picture_arguments {
    int size = 0; // 0: the default level's side, sampled without a footprint
};

render_request parse(const plugin_library& plugin, const std::vector<std::string>& args)
{
    render_request r;
    r.texture.settings = plugin.default_settings();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--size") r.size = int_value(a, option_value(args, i));
        else if (a == "--level") {
            int level = int_value(a, option_value(args, i));
            if (level < first_default_level || level > last_default_level)
                throw usage_error("--level: the default level reaches levels 8 to 14");
            r.texture.settings.default_level = level - first_default_level;
        } else parse_picture_argument("render", args, i, r);
    }
    check_picture_arguments("render", r);
    if (r.size < 0 || r.size > 65536) throw usage_error("--size: 1 to 65536 pixels");
    return r;
}

} // namespace

int run_render(const plugin_library& plugin, const std::vector<std::string>& args)
{
    render_request r = parse(plugin, args);
    // Resolved before set_file_name may move the working directory.
    std::string output = std::filesystem::absolute(r.output).string();
    set_file_name(r.texture.settings, r.file);

    // Without --size the picture is the default level itself, each pixel
    // centre read without a footprint; with it, each sample carries the
    // footprint of one output pixel and the plug-in picks the level.
    const bool footprint = r.size > 0;
    const int side = footprint ? r.size : 1 << (r.texture.settings.default_level + first_default_level);
    const float step = 2.0f / float(side);
    const float dxt[2] = {step, 0.0f};
    const float dyt[2] = {0.0f, -step};

    std::vector<std::uint8_t> rgba(std::size_t(side) * std::size_t(side) * 4);
    const int threads = picture_threads(r);
    run_report report;
    host_texture texture(plugin, r.texture.settings);
    {
        progress_bar bar(side);
        sample_rows(side, threads, bar, [&](int row) {
            float result[8];
            const float y = 1.0f - (float(row) + 0.5f) * step;
            for (int column = 0; column < side; ++column) {
                const float x = (float(column) + 0.5f) * step - 1.0f;
                texture.sample(r.texture.type, x, y, footprint ? dxt : nullptr, footprint ? dyt : nullptr, result);
                result_to_rgba8(result, &rgba[(std::size_t(row) * std::size_t(side) + std::size_t(column)) * 4]);
            }
        });
    }
    report.print(("rendered " + std::to_string(side) + "x" + std::to_string(side)).c_str(),
                 long(side) * long(side), threads, texture.settings());
    write_png(output, side, side, rgba);
    return texture.exit_status();
}

} // namespace dorlin::host
