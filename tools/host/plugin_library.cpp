/*
 * Loads a plug-in with dlopen, looks up its two entry points and keeps the version and the info
 * record they deliver. Default settings are then read from that record's variable table. The hooks
 * in the record are code of the loaded library, so they can be called only while this object
 * lives.
 */
#include "plugin_library.hpp"

#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <stdexcept>

namespace dorlin::host {

plugin_library::plugin_library(const std::string& path) : path_(path)
{
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(std::string("cannot load plug-in: ") + dlerror());
    auto get_version = reinterpret_cast<plugin_tex_getversion_fn>(dlsym(handle_, "plugin_tex_getversion"));
    auto get_info = reinterpret_cast<plugin_getinfo_fn>(dlsym(handle_, "plugin_getinfo"));
    if (!get_version || !get_info) {
        // A constructor that throws never gets its destructor run, so the handle has to be closed
        // here.
        dlclose(handle_);
        throw std::runtime_error("not a texture plug-in: " + path);
    }
    version_ = get_version();
    get_info(&info_);
}

plugin_library::~plugin_library()
{
    if (handle_) dlclose(handle_);
}

plugin_settings plugin_library::default_settings() const
{
    plugin_settings s;
    std::memset(&s, 0, sizeof s);
    // The block is laid out one slot per variable in table order; labels
    // keep a slot of their own.
    const variable_description* v = info_.variables;
    // The indices are positions in the plug-in's table, so they must change with its order. Fields
    // not assigned here keep the zero from memset.
    s.interpolation = static_cast<int32_t>(v[0].default_value);
    s.default_level = static_cast<int32_t>(v[2].default_value);
    s.memory_max = static_cast<int32_t>(v[3].default_value);
    s.enable = static_cast<int32_t>(v[5].default_value);
    s.fidelity = v[6].default_value;
    s.alpha = v[7].default_value;
    s.force_default_level = static_cast<int32_t>(v[8].default_value);
    s.memory_used = static_cast<int32_t>(v[9].default_value);
    return s;
}

std::string default_plugin_path()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "dorlin.so";
    // Two steps up from the program: /opt/d/bin/dorlin-host gives /opt/d/lib/dorlin/dorlin.so.
    return (exe.parent_path().parent_path() / "lib" / "dorlin" / "dorlin.so").string();
}

} // namespace dorlin::host
