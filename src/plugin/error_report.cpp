#include "plugin/error_report.hpp"

#include "plugin/plugin_state.hpp"
#include "render/texel.hpp"

#include <cstdio>

namespace dorlin::plugin {
namespace {

// What the hooks return to the host when no result array was given.
constexpr int reported_without_result = 1;

int switch_off(plugin_settings& s, float* result)
{
    s.enable = 0;
    error_flag = 1;
    return result ? write_opaque_red(result) : reported_without_result;
}

} // namespace

int write_opaque_red(float* result) { return write_host_result(make_texel(255, 0, 0, 255), result); }

int write_transparent_black(float* result) { return write_host_result(make_texel(0, 0, 0, 0), result); }

int report_svg_error(plugin_settings& s, const char* message, float* result)
{
    std::printf("DORLIN: an SVG processing exception occured=> %s\n", message);
    // The host's console shows it at once, even if the host dies next.
    std::fflush(stdout);
    return switch_off(s, result);
}

int report_system_error(plugin_settings& s, float* result)
{
    std::perror("DORLIN: a system exception ocurred=> ");
    return switch_off(s, result);
}

} // namespace dorlin::plugin
