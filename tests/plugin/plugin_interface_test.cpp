// The plug-in as the host loads it: the real module through dlopen.
#include "plugin_library.hpp"
#include "plugin/plugin_state.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace {

using dorlin::host::plugin_library;

// The module is loaded on the first call and stays loaded until the program ends, so the table
// pointer a test takes from info() remains valid while it reads.
const plugin_library& plugin()
{
    static plugin_library library(DORLIN_PLUGIN_PATH);
    return library;
}

TEST(plugin_interface, version_is_six_on_every_call)
{
    // Opened by hand so that the test calls the exported symbol itself. dlopen counts its opens,
    // and the dlclose at the end takes back just this one.
    void* handle = dlopen(DORLIN_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto get_version = reinterpret_cast<plugin_tex_getversion_fn>(dlsym(handle, "plugin_tex_getversion"));
    ASSERT_NE(get_version, nullptr);
    EXPECT_EQ(get_version(), 6);
    EXPECT_EQ(get_version(), 6);
    dlclose(handle);
}

TEST(plugin_interface, getinfo_fills_every_slot_and_keeps_the_unused_one)
{
    void* handle = dlopen(DORLIN_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr);
    auto get_info = reinterpret_cast<plugin_getinfo_fn>(dlsym(handle, "plugin_getinfo"));
    ASSERT_NE(get_info, nullptr);

    plugin_info_record info;
    // The filler makes a count the hook leaves unwritten read as 0xA5A5A5A5, not as a 3 or 12 that
    // happened to be on the stack.
    std::memset(&info, 0xA5, sizeof info);
    // The unused slot is the host's: a recognisable value goes in before the call and must come
    // out unchanged.
    void* host_value = reinterpret_cast<void*>(static_cast<uintptr_t>(0x12345678));
    info.unused = host_value;
    get_info(&info);

    EXPECT_STREQ(info.name, "dorlin");
    EXPECT_EQ(info.type_count, 3);
    EXPECT_EQ(info.variable_count, 12);
    // Three consecutive 16-byte NUL-padded slots.
    const char* names = reinterpret_cast<const char*>(info.type_names);
    // Extend and ten NULs make 16 bytes, as do Repeat and its ten. The array's own zero fill pads
    // Clip, so one comparison covers all 48 bytes.
    const char expected_names[48] = "Extend\0\0\0\0\0\0\0\0\0\0Repeat\0\0\0\0\0\0\0\0\0\0Clip";
    EXPECT_EQ(std::memcmp(names, expected_names, 48), 0);
    // An assertion that stops the test, because the next line reads eight floats through this
    // pointer.
    ASSERT_NE(info.result, nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(info.result[i], 0.0f);
    ASSERT_NE(info.cell, nullptr);
    EXPECT_EQ(*info.cell, 0.0f);
    EXPECT_NE(info.init, nullptr);
    EXPECT_NE(info.callback, nullptr);
    EXPECT_NE(info.sample, nullptr);
    EXPECT_NE(info.instance, nullptr);
    EXPECT_EQ(info.unused, host_value);

    // A second call writes the same values.
    plugin_info_record again = info;
    get_info(&again);
    // Equal bytes include equal pointers, so the hooks and tables must have the same addresses
    // after both calls.
    EXPECT_EQ(std::memcmp(&again, &info, sizeof info), 0);
    dlclose(handle);
}

struct expected_variable {
    int type_code;
    const char* name;
    float default_value, minimum, maximum;
    const char* tip;
};

// The order matters, since row i is checked against variable i of the module's table.
const expected_variable expected_variables[12] = {
    {0x1C60, "Interpol: ", 1, 0, 4, "Radius of the pixel interpolation (0 = no interpolation)"},
    {0x1E20, "Bkgnd", 0, 0, 255, "Background color"},
    {0x1C60, "Df.LoD: ", 1, 0, 6, "Default resolution level (when the OSA is off: 0:256x256,1:512x512,...)"},
    {0x0A60, "Mem Max", 20, 0, 200, "Maximum memory to use (in megabytes, 0=no limit)"},
    {0x1400, "dorlin 1.0", 0, 0, 0, ""},
    {0x0660, "Enable", 0, 0, 1, "Enable this texture (disabling frees memory)"},
    {0x1C80, "Fid: ", 0, -5, 0, "Fidelity of the texture: 0: max, -0.01: classic mipmapping, then worser"},
    {0x1C80, "Alpha: ", 1, 0, 1, "Alpha of the background color"},
    {0x0660, "Force Df.LoD", 0, 0, 1, "Always use default image resolution (Df.LoD), regardless of OSA state"},
    {0x0A60, "Used: ", 0, 0, 999, "Displays current memory being used (in megabytes)"},
    {0x1400, "File name", 0, 0, 0, ""},
    {0x0C20, "", 0, 0, 63, "SVG (or a special XML) file name"},
};

TEST(plugin_interface, variable_table_matches_the_panel)
{
    const variable_description* v = plugin().info().variables;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const expected_variable& e = expected_variables[i];
        EXPECT_EQ(v[i].type_code, e.type_code);
        // Names and tips are NUL-padded to their full width.
        char name[16] = {};
        // Copying just the text into a zeroed array leaves NULs up to the full width. Comparing
        // the whole width then also catches stray bytes behind the text, where a string comparison
        // would stop at the first NUL.
        std::memcpy(name, e.name, std::strlen(e.name));
        EXPECT_EQ(std::memcmp(v[i].name, name, sizeof name), 0);
        char tip[80] = {};
        std::memcpy(tip, e.tip, std::strlen(e.tip));
        EXPECT_EQ(std::memcmp(v[i].tip, tip, sizeof tip), 0);
        // The defaults and limits are small whole numbers, which a float holds exactly, so plain
        // equality is enough.
        EXPECT_EQ(v[i].default_value, e.default_value);
        EXPECT_EQ(v[i].minimum, e.minimum);
        EXPECT_EQ(v[i].maximum, e.maximum);
    }
}

TEST(plugin_interface, init_then_callback_sets_reload_and_clears_error)
{
    // The loaded module keeps its flags to itself; this program links the
    // same front end statically, so its own copies show what the hooks do.
    using namespace dorlin::plugin;
    // Both flags start at the opposite of the value expected afterwards, so neither check can pass
    // unless a hook has written the flag.
    reload_flag = 0;
    error_flag = 1;
    init_hook();
    callback_hook(12345);
    EXPECT_EQ(reload_flag, 1);
    EXPECT_EQ(error_flag, 0);
}

TEST(plugin_interface, layout_on_this_platform_follows_the_c_abi)
{
    static_assert(sizeof(variable_description) == 112);
    // The offsets count 8-byte pointers: unused at 72 and instance at 80 are one pointer apart. In
    // the settings, a 63-character name with its NUL takes bytes 44 to 107, and alignment moves
    // the pointer after it from 108 to 112.
    if constexpr (sizeof(void*) == 8) {
        EXPECT_EQ(offsetof(plugin_info_record, type_count), 16u);
        EXPECT_EQ(offsetof(plugin_info_record, variables), 24u);
        EXPECT_EQ(offsetof(plugin_info_record, unused), 72u);
        EXPECT_EQ(offsetof(plugin_info_record, instance), 80u);
        EXPECT_EQ(offsetof(plugin_settings, file_name), 44u);
        EXPECT_EQ(offsetof(plugin_settings, instance), 112u);
    }
}

} // namespace
