// The verbs of dorlin-host. Each takes the loaded plug-in and the arguments
// after the verb, and returns the process exit status.
#pragma once

#include "plugin_library.hpp"

#include <string>
#include <vector>

namespace dorlin::host {

int run_panel(const plugin_library& plugin, const std::vector<std::string>& args);
int run_render(const plugin_library& plugin, const std::vector<std::string>& args);
int run_sample(const plugin_library& plugin, const std::vector<std::string>& args);
int run_scene(const plugin_library& plugin, const std::vector<std::string>& args);

} // namespace dorlin::host
