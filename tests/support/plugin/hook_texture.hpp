// A texture driven through the loaded plug-in's hooks, as the host drives
// it: a settings block, the sample hook, the instance hook, and the
// process-wide hooks that reset the plug-in's flags between tests.
#pragma once

#include "plugin_library.hpp"
#include "texture_options.hpp"
#include "support/base/fixtures.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace dorlin::test {

using result_array = std::array<float, 8>;

inline const host::plugin_library& loaded_plugin()
{
    static host::plugin_library library(DORLIN_PLUGIN_PATH);
    return library;
}

inline std::string plugin_fixture(const std::string& name) { return testing::fixture("plugin", name); }

// Opaque red and transparent black as the host receives them.
inline const result_array opaque_red = {0.3307342529296875f, 0.9921875f, 0, 0, 0.99609375f, 0, 0, 0};
inline const result_array transparent_black = {0, 0, 0, 0, 0, 0, 0, 0};

class hook_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts with the error flag down.
        info().callback(0);
        s = loaded_plugin().default_settings();
    }
    void TearDown() override { drop(s); }

    static const plugin_info_record& info() { return loaded_plugin().info(); }

    // Switched on, reading `file` (a fixture name, or "" for none).
    void open(const std::string& file)
    {
        s.enable = 1;
        host::set_file_name(s, file.empty() ? file : plugin_fixture(file));
    }

    result_array sample(float x, float y, const float* dxt = nullptr, const float* dyt = nullptr, int type = 0)
    {
        result_array r;
        r.fill(-1.0f);
        const float coord[3] = {x, y, 0};
        returned = info().sample(type, &s, coord, dxt, dyt, r.data());
        return r;
    }

    // Frees a texture's image the way the host does: switched off.
    static void drop(plugin_settings& block)
    {
        block.enable = 0;
        loaded_plugin().info().instance(&block);
    }

    plugin_settings s{};
    int returned = -1;
};

} // namespace dorlin::test
