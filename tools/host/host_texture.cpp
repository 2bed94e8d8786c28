#include "host_texture.hpp"

#include <cstdio>

namespace dorlin::host {

host_texture::host_texture(const plugin_library& plugin, const plugin_settings& settings)
    : plugin_(plugin), settings_(settings)
{
    settings_.enable = 1;
}

host_texture::~host_texture()
{
    // Disabling is how the host tells the plug-in to drop the texture image.
    settings_.enable = 0;
    plugin_.info().instance(&settings_);
}

int host_texture::exit_status() const
{
    if (!switched_off()) return 0;
    std::fputs("dorlin-host: the plug-in switched the texture off\n", stderr);
    return 1;
}

} // namespace dorlin::host
