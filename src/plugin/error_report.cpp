#include "plugin/error_report.hpp"

#include "plugin/plugin_state.hpp"
#include "plugin/shared_fields.hpp"
#include "base/texel.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dorlin::plugin {
namespace {

// What the hooks return to the host when no result array was given.
constexpr int reported_without_result = 1;

int switch_off(plugin_settings& s, float* result)
{
    write_shared(s.enable, 0);
    write_shared(error_flag, static_cast<unsigned char>(1));
    return result ? write_opaque_red(result) : reported_without_result;
}

} // namespace

int write_opaque_red(float* result) { return write_host_result(make_texel(255, 0, 0, 255), result); }

int write_transparent_black(float* result) { return write_host_result(make_texel(0, 0, 0, 0), result); }

int report_svg_error(plugin_settings& s, const char* message, float* result)
{
    // Some messages (the XML parser's) end with a line feed of their own.
    const std::size_t length = std::strlen(message);
    const char* line_end = length > 0 && message[length - 1] == '\n' ? "" : "\n";
    std::printf("DORLIN: an SVG processing exception occured=> %s%s", message, line_end);
    // The host's console shows it at once, even if the host dies next.
    std::fflush(stdout);
    return switch_off(s, result);
}

int report_system_error(plugin_settings& s, int error_number, float* result)
{
    // The reentrant form, into a buffer of our own: another thread may be
    // reporting too, and after an allocation failure nothing may allocate.
    char text[256];
    std::fprintf(stderr, "DORLIN: a system exception ocurred=> : %s\n",
                 strerror_r(error_number, text, sizeof text));
    return switch_off(s, result);
}

int report_system_error(plugin_settings& s, float* result) { return report_system_error(s, errno, result); }

} // namespace dorlin::plugin
