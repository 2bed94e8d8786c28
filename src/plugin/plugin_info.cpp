// The two exported entry points and the static description of the settings
// panel that they hand to the host.
#include "plugin/host_interface.hpp"
#include "plugin/plugin_state.hpp"
#include "plugin/shared_fields.hpp"

// C linkage keeps the two names undecorated so the host can look them up, and default visibility
// keeps them exported even when the build hides symbols.
#define DORLIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace dorlin::plugin {
namespace {

const char texture_name[] = "dorlin";

// Each row is padded with zeros to 16 bytes, the fixed stride at which the host steps from one
// name to the next.
const char type_names[plugin_type_count][plugin_type_name_size] = {"Extend", "Repeat", "Clip"};

// Entries must stay in the order of the plugin_settings fields, since each describes the slot at
// its own position. The three numbers are default, minimum and maximum. A slider over an int has
// type code (14 << 9) | 96 = 7264. The file name's maximum of 63 leaves one of its 64 bytes for
// the terminator.
const variable_description variables[plugin_variable_count] = {
    {PLUGIN_TYPE_CODE(widget_slider, data_kind_int), "Interpol: ", 1, 0, 4,
     "Radius of the pixel interpolation (0 = no interpolation)"},
    {PLUGIN_TYPE_CODE(widget_colour, data_kind_byte), "Bkgnd", 0, 0, 255, "Background color"},
    {PLUGIN_TYPE_CODE(widget_slider, data_kind_int), "Df.LoD: ", 1, 0, 6,
     "Default resolution level (when the OSA is off: 0:256x256,1:512x512,...)"},
    {PLUGIN_TYPE_CODE(widget_number, data_kind_int), "Mem Max", 20, 0, 200,
     "Maximum memory to use (in megabytes, 0=no limit)"},
    {PLUGIN_TYPE_CODE(widget_label, data_kind_label), "dorlin 1.0", 0, 0, 0, ""},
    {PLUGIN_TYPE_CODE(widget_toggle, data_kind_int), "Enable", 0, 0, 1,
     "Enable this texture (disabling frees memory)"},
    {PLUGIN_TYPE_CODE(widget_slider, data_kind_float), "Fid: ", 0, -5, 0,
     "Fidelity of the texture: 0: max, -0.01: classic mipmapping, then worser"},
    {PLUGIN_TYPE_CODE(widget_slider, data_kind_float), "Alpha: ", 1, 0, 1,
     "Alpha of the background color"},
    {PLUGIN_TYPE_CODE(widget_toggle, data_kind_int), "Force Df.LoD", 0, 0, 1,
     "Always use default image resolution (Df.LoD), regardless of OSA state"},
    {PLUGIN_TYPE_CODE(widget_number, data_kind_int), "Used: ", 0, 0, 999,
     "Displays current memory being used (in megabytes)"},
    {PLUGIN_TYPE_CODE(widget_label, data_kind_label), "File name", 0, 0, 0, ""},
    {PLUGIN_TYPE_CODE(widget_text, data_kind_byte), "", 0, 0, 63, "SVG (or a special XML) file name"},
};

// Handed to the host, never written by the plug-in: results go to the
// array each sample call is given.
float result_array[plugin_result_size];
float float_cell;

} // namespace

unsigned char reload_flag = 0;
unsigned char error_flag = 0;

// The cast is needed because write_shared deduces T from both arguments, and a plain 1 would make
// it int.
void init_hook() { write_shared(reload_flag, static_cast<unsigned char>(1)); }

void callback_hook(int) { write_shared(error_flag, static_cast<unsigned char>(0)); }

} // namespace dorlin::plugin

DORLIN_EXPORT int plugin_tex_getversion(void) { return plugin_interface_version; }

// The record must be non-null. Every pointer stored refers to static data or a function of this
// module, so the host frees none of them and they hold only while the module stays loaded.
DORLIN_EXPORT void plugin_getinfo(plugin_info_record* info)
{
    using namespace dorlin::plugin;
    info->name = texture_name;
    info->type_names = type_names;
    info->type_count = plugin_type_count;
    info->variable_count = plugin_variable_count;
    info->variables = variables;
    info->result = result_array;
    info->cell = &float_cell;
    info->init = init_hook;
    info->callback = callback_hook;
    info->sample = sample_hook;
    info->instance = instance_hook;
}
