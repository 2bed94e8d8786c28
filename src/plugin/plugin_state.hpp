// Process-wide state of the front end, shared by every texture.
#pragma once

#include "plugin/host_interface.hpp"

namespace dorlin::plugin {

// Set by init_hook; cleared whenever a hook builds a new texture image.
extern unsigned char reload_flag;
// Set by the error reporters; cleared by callback_hook.
extern unsigned char error_flag;

void init_hook();
void callback_hook(int);
int sample_hook(int type, plugin_settings* s, const float* coord, const float* dxt,
                const float* dyt, float* result);
void instance_hook(plugin_settings* s);

} // namespace dorlin::plugin
