// Every layout the host and the plug-in share, declared once.
//
// The host is a C program: the records below are plain C structs, laid out by
// the platform's C ABI. On a 32-bit build every slot is 4 bytes wide and the
// offsets are the host's historical ones; on a 64-bit build each pointer slot
// is 8 bytes and naturally aligned, in the same order, while the int and float
// slots stay 4 bytes. tests/layout32 proves the 32-bit offsets at compile time.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { plugin_interface_version = 6 };

enum {
    plugin_type_name_size = 16,
    plugin_type_count = 3,
    plugin_variable_count = 12,
    plugin_name_size = 16,
    plugin_tip_size = 80,
    plugin_file_name_size = 64,
    plugin_result_size = 8,
};

// A type code is (widget kind << 9) | data kind, both numbers of the host's.
enum {
    data_kind_label = 0,
    data_kind_byte = 32,
    data_kind_int = 96,
    data_kind_float = 128,
};
enum {
    widget_toggle = 3,
    widget_number = 5,
    widget_text = 6,
    widget_label = 10,
    widget_slider = 14,
    widget_colour = 15,
};
#define PLUGIN_TYPE_CODE(widget, data) (((widget) << 9) | (data))

typedef struct variable_description {
    int32_t type_code;
    char name[plugin_name_size];
    float default_value;
    float minimum;
    float maximum;
    char tip[plugin_tip_size];
} variable_description;

struct dorlin_image_opaque;

// One texture's settings block: one slot per variable, in table order, and
// the trailing pointer the plug-in keeps its texture image in.
typedef struct plugin_settings {
    int32_t interpolation;      // "Interpol: "
    uint8_t background[4];      // "Bkgnd": red, green, blue, unused
    int32_t default_level;      // "Df.LoD: "
    int32_t memory_max;         // "Mem Max", megabytes, 0 = no limit
    int32_t version_label;      // "dorlin 1.0", never read
    int32_t enable;             // "Enable"
    float fidelity;             // "Fid: "
    float alpha;                // "Alpha: "
    int32_t force_default_level;// "Force Df.LoD"
    int32_t memory_used;        // "Used: ", written by the plug-in
    int32_t file_label;         // "File name", never read
    char file_name[plugin_file_name_size];
    void* instance;             // the texture image, owned by the plug-in
} plugin_settings;

typedef void (*plugin_init_hook)(void);
typedef void (*plugin_callback_hook)(int);
typedef int (*plugin_sample_hook)(int type, plugin_settings* s, const float* coord,
                                  const float* dxt, const float* dyt, float* result);
typedef void (*plugin_instance_hook)(plugin_settings* s);

// Owned and laid out by the host; the plug-in only writes into it.
typedef struct plugin_info_record {
    const char* name;
    const char (*type_names)[plugin_type_name_size];
    int32_t type_count;
    int32_t variable_count;
    const variable_description* variables;
    float* result;
    float* cell;
    plugin_init_hook init;
    plugin_callback_hook callback;
    plugin_sample_hook sample;
    void* unused;               // left as the host had it
    plugin_instance_hook instance;
} plugin_info_record;

// The two exports, with C linkage and undecorated names.
typedef int (*plugin_tex_getversion_fn)(void);
typedef void (*plugin_getinfo_fn)(plugin_info_record* info);

// The host's allocator, imported from the host executable. Only tile pixel
// blocks come from it.
void* mallocN(size_t size, const char* tag);
void freeN(void* pointer);

#ifdef __cplusplus
}
#endif
