// One texture as the host keeps it: a settings block switched on, handed to
// the plug-in's sample hook for every query, and switched off again at the
// end so that the plug-in frees what it built.
#pragma once

#include "plugin_library.hpp"

namespace dorlin::host {

class host_texture {
public:
    host_texture(const plugin_library& plugin, const plugin_settings& settings);
    ~host_texture();
    host_texture(const host_texture&) = delete;
    host_texture& operator=(const host_texture&) = delete;

    // One query; result receives the plug-in's 8 floats.
    int sample(int type, float x, float y, const float* dxt, const float* dyt, float* result)
    {
        const float coord[3] = {x, y, 0.0f};
        return plugin_.info().sample(type, &settings_, coord, dxt, dyt, result);
    }

    plugin_settings& settings() { return settings_; }
    // The plug-in switches a texture off when it reports an error.
    bool switched_off() const { return settings_.enable == 0; }
    // What a verb exits with: 1, with a note, when the texture went off.
    int exit_status() const;

private:
    const plugin_library& plugin_;
    plugin_settings settings_;
};

} // namespace dorlin::host
