// `dorlin-host panel`: the settings panel as a host would build it from the
// plug-in's variable table.
#include "verbs.hpp"

#include <cstdio>

namespace dorlin::host {
namespace {

// Expects the widget part already shifted down from the type code, not the whole code. An unlisted
// value still gets a name, so one odd variable doesn't stop the panel.
const char* widget_name(int widget)
{
    switch (widget) {
    case widget_toggle: return "toggle";
    case widget_number: return "number";
    case widget_text: return "text field";
    case widget_label: return "label";
    case widget_slider: return "slider";
    case widget_colour: return "colour";
    default: return "unknown";
    }
}

const char* data_name(int data)
{
    switch (data) {
    case data_kind_label: return "none";
    case data_kind_byte: return "bytes";
    case data_kind_int: return "int";
    case data_kind_float: return "float";
    default: return "unknown";
    }
}

} // namespace

// Takes the argument list only to match the other verbs; extra arguments are ignored.
int run_panel(const plugin_library& plugin, const std::vector<std::string>&)
{
    const plugin_info_record& info = plugin.info();
    std::printf("texture: %s (interface version %d)\n", info.name, plugin.version());
    std::printf("types:");
    for (int i = 0; i < info.type_count; ++i) std::printf(" %d \"%s\"", i, info.type_names[i]);
    std::printf("\nvariables: %d\n", info.variable_count);
    for (int i = 0; i < info.variable_count; ++i) {
        const variable_description& v = info.variables[i];
        // The type code packs two values: the bits from 9 up give the widget and the low nine bits
        // the data kind. A code of 0x0804 splits into widget 4 and data kind 4.
        int widget = v.type_code >> 9;
        int data = v.type_code & 0x1ff;
        // The quotes are added to the name before it is padded, so that they count towards the
        // column width and the columns stay aligned.
        std::printf("%2d  %-14s %-10s (%s, code 0x%04X)  default %g  range %g..%g",
                    i, ("\"" + std::string(v.name) + "\"").c_str(), widget_name(widget),
                    data_name(data), static_cast<unsigned>(v.type_code),
                    static_cast<double>(v.default_value), static_cast<double>(v.minimum),
                    static_cast<double>(v.maximum));
        if (v.tip[0]) std::printf("  tip \"%s\"", v.tip);
        std::printf("\n");
    }
    return 0;
}

} // namespace dorlin::host
