// The plug-in as the host sees it: a module opened with dlopen, its two
// exports, the information record they fill and settings blocks laid out
// from its variable table.
#pragma once

#include "plugin/host_interface.hpp"

#include <memory>
#include <string>

namespace dorlin::host {

class plugin_library {
public:
    // Throws std::runtime_error with dlerror's text when loading fails.
    explicit plugin_library(const std::string& path);
    ~plugin_library();
    plugin_library(const plugin_library&) = delete;
    plugin_library& operator=(const plugin_library&) = delete;

    int version() const { return version_; }
    const plugin_info_record& info() const { return info_; }
    const std::string& path() const { return path_; }

    // A settings block holding every variable's default, as a host makes
    // one for a new texture.
    plugin_settings default_settings() const;

private:
    std::string path_;
    void* handle_ = nullptr;
    int version_ = 0;
    plugin_info_record info_{};
};

// The installed plug-in next to this executable: <bin>/../lib/dorlin/dorlin.so.
std::string default_plugin_path();

} // namespace dorlin::host
