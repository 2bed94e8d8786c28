// The two working hooks: sample_hook answers one texture query, building,
// rebuilding or dropping the texture image as the settings say;
// instance_hook builds or drops it when the host sets a texture up. Every
// failure inside them is reported (error_report.hpp) and answered with
// opaque red.
#include "plugin/error_report.hpp"
#include "plugin/image_registry.hpp"
#include "plugin/memory_readout.hpp"
#include "plugin/plugin_state.hpp"
#include "syntax/exception.hpp"
#include "texture/image.hpp"

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

namespace dorlin::plugin {
namespace {

// Frees the image only when it is this block's; the pointer goes either way.
void drop_image(plugin_settings& s)
{
    images().release(s, s.instance);
    s.instance = nullptr;
    s.memory_used = 0;
}

// A new image for these settings. The old pointer is let go before the
// build, so a build that fails leaves no pointer behind. The old image,
// when it is this block's, is freed once the build is over, failed or not:
// nothing else would free it (a reload replaces it this way). Until then it
// keeps its place, so the new image can't land at its address.
void replace_image(plugin_settings& s)
{
    struct old_image {
        plugin_settings& block;
        image* own;
        ~old_image()
        {
            if (own) images().release(block, own);
        }
    } old{s, images().own_image(s)};
    s.memory_used = 0;
    s.instance = nullptr;
    s.instance = images().build(s);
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
    // A pointer copied from another block, or kept from before a reload, is
    // no image of this block's: it gets one of its own.
    image* img = images().own_image(s);
    if (!img || reload_flag == 1) {
        replace_image(s);
        img = static_cast<image*>(s.instance);
    }
    if (img && !same_file_name(*img, s)) {
        drop_image(s);
        s.instance = img = images().build(s);
    }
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

// Every failure inside a hook becomes a report. A system error is read
// from the failure itself: errno may still hold whatever the host left in
// it when an allocation failed without saying so (a host allocator that
// returns null, or a size no allocation is tried for).
template <class Hook>
int guarded(plugin_settings& s, float* result, Hook&& hook)
{
    try {
        return hook();
    } catch (const agg::svg::exception& e) {
        return report_svg_error(s, e.msg(), result);
    } catch (const svg::exception& e) {
        return report_svg_error(s, e.msg(), result);
    } catch (const std::bad_alloc&) {
        return report_system_error(s, ENOMEM, result);
    } catch (const std::system_error& e) {
        const std::error_category& category = e.code().category();
        if (category == std::generic_category() || category == std::system_category())
            return report_system_error(s, e.code().value(), result);
        return report_system_error(s, result);
    } catch (...) {
        return report_system_error(s, result);
    }
}

} // namespace

int sample_hook(int type, plugin_settings* s, const float* coord, const float* dxt, const float* dyt, float* result)
{
    return guarded(*s, result, [&] { return sample(type, *s, coord, dxt, dyt, result); });
}

void instance_hook(plugin_settings* s)
{
    guarded(*s, nullptr, [&] {
        instance(*s);
        return 0;
    });
}

} // namespace dorlin::plugin
