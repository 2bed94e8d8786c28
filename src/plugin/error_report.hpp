// The two ways a failure reaches the user: a console line, the texture's
// "Enable" switched off, the process-wide error flag raised and, for a
// sample, opaque red.
#pragma once

#include "plugin/host_interface.hpp"

namespace dorlin::plugin {

// An error of the engine itself, with its message.
int report_svg_error(plugin_settings& s, const char* message, float* result);
// Anything else; the line ends with the C library's text for the error
// number the failure gave.
int report_system_error(plugin_settings& s, int error_number, float* result);
// The same for errno as the failing call left it.
int report_system_error(plugin_settings& s, float* result);

// The answers of a texture that has nothing to show.
int write_opaque_red(float* result);
int write_transparent_black(float* result);

} // namespace dorlin::plugin
