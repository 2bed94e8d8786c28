// The two working hooks: sample_hook answers one texture query, building,
// rebuilding or dropping the texture image as the settings say;
// instance_hook builds or drops it when the host sets a texture up. Every
// failure inside them is reported (error_report.hpp) and answered with
// opaque red.
#include "plugin/error_report.hpp"
#include "plugin/memory_readout.hpp"
#include "plugin/plugin_state.hpp"
#include "syntax/exception.hpp"
#include "texture/image.hpp"

#include <cstring>
#include <new>

namespace dorlin::plugin {
namespace {

image* instance_of(const plugin_settings& s) { return static_cast<image*>(s.instance); }

// Null when there is no memory for the image object itself; the texture
// then answers as one that is not valid.
image* build_image(const plugin_settings& s) { return new (std::nothrow) image(s); }

void drop_image(plugin_settings& s)
{
    delete instance_of(s);
    s.instance = nullptr;
    s.memory_used = 0;
}

// A new image for these settings. The pointer it replaces is not freed:
// after the host reloaded the plug-in (init_hook) it may point at nothing
// this process allocated, and a copied settings block shares it with the
// texture it was copied from. It is let go before the build, so a build
// that fails leaves no pointer for the disabled texture to destroy.
void replace_image(plugin_settings& s)
{
    s.memory_used = 0;
    s.instance = nullptr;
    s.instance = build_image(s);
    reload_flag = 0;
}

bool same_file_name(const image& img, const plugin_settings& s)
{
    return std::strncmp(img.file_name(), s.file_name, plugin_file_name_size) == 0;
}

int sample(int type, plugin_settings& s, const float* coord, const float* dxt, const float* dyt, float* result)
{
    if (s.enable == 0) {
        if (s.instance) drop_image(s);
        return error_flag ? write_opaque_red(result) : write_transparent_black(result);
    }
    if (!s.instance || reload_flag == 1) replace_image(s);
    if (s.instance && !same_file_name(*instance_of(s), s)) {
        drop_image(s);
        s.instance = build_image(s);
    }
    image* img = instance_of(s);
    if (!img || !img->is_valid()) return write_opaque_red(result);

    const rgba8 background = image::background_of(s);
    if (!same_colour(background, img->background())) {
        img->cache().flush();
        img->set_background(background);
    }
    if (img->default_level() != s.default_level + default_level_offset)
        img->set_default_level(s.default_level + default_level_offset);
    const bool forced = s.force_default_level == 1;

    const texel t = img->sample(type, coord[0], coord[1], forced ? nullptr : dxt, forced ? nullptr : dyt,
                                s.interpolation, s.fidelity);
    update_memory(s, img->cache());
    return write_host_result(t, result);
}

void instance(plugin_settings& s)
{
    if (s.enable != 0) replace_image(s);
    else if (s.instance) drop_image(s);
}

} // namespace

int sample_hook(int type, plugin_settings* s, const float* coord, const float* dxt, const float* dyt, float* result)
{
    try {
        return sample(type, *s, coord, dxt, dyt, result);
    } catch (const agg::svg::exception& e) {
        return report_svg_error(*s, e.msg(), result);
    } catch (const svg::exception& e) {
        return report_svg_error(*s, e.msg(), result);
    } catch (...) {
        return report_system_error(*s, result);
    }
}

void instance_hook(plugin_settings* s)
{
    try {
        instance(*s);
    } catch (const agg::svg::exception& e) {
        report_svg_error(*s, e.msg(), nullptr);
    } catch (const svg::exception& e) {
        report_svg_error(*s, e.msg(), nullptr);
    } catch (...) {
        report_system_error(*s, nullptr);
    }
}

} // namespace dorlin::plugin
