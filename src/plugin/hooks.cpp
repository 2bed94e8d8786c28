// The two working hooks. Until the texture image exists they answer as a
// texture that shows nothing.
#include "plugin/plugin_state.hpp"

namespace dorlin::plugin {

int sample_hook(int, plugin_settings*, const float*, const float*, const float*, float* result)
{
    for (int i = 0; i < plugin_result_size; ++i) result[i] = 0.0f;
    return 3;
}

void instance_hook(plugin_settings*) {}

} // namespace dorlin::plugin
