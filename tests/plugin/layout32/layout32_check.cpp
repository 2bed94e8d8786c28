// Compiled with -m32 only: the host's 32-bit offsets, byte for byte.
#include "plugin/host_interface.hpp"

#include <cstddef>

// Makes the compiler compare the structs shared with the host against fixed offsets and sizes, so
// a moved, resized or inserted field stops the build; main does nothing at run time. The pointer
// size is checked first because the numbers hold only for 4-byte pointers.
static_assert(sizeof(void*) == 4, "compile this check with -m32");

// Twelve fields 4 bytes apart fill the record without gaps: the last starts at 44 and ends at 48,
// the whole size.
static_assert(offsetof(plugin_info_record, name) == 0);
static_assert(offsetof(plugin_info_record, type_names) == 4);
static_assert(offsetof(plugin_info_record, type_count) == 8);
static_assert(offsetof(plugin_info_record, variable_count) == 12);
static_assert(offsetof(plugin_info_record, variables) == 16);
static_assert(offsetof(plugin_info_record, result) == 20);
static_assert(offsetof(plugin_info_record, cell) == 24);
static_assert(offsetof(plugin_info_record, init) == 28);
static_assert(offsetof(plugin_info_record, callback) == 32);
static_assert(offsetof(plugin_info_record, sample) == 36);
static_assert(offsetof(plugin_info_record, unused) == 40);
static_assert(offsetof(plugin_info_record, instance) == 44);
static_assert(sizeof(plugin_info_record) == 48);

// The size is also the step between array elements, so the third description starts at 224. The
// tip takes the 80 bytes from 32 to the end.
static_assert(sizeof(variable_description) == 112);
static_assert(offsetof(variable_description, type_code) == 0);
static_assert(offsetof(variable_description, name) == 4);
static_assert(offsetof(variable_description, default_value) == 20);
static_assert(offsetof(variable_description, minimum) == 24);
static_assert(offsetof(variable_description, maximum) == 28);
static_assert(offsetof(variable_description, tip) == 32);

static_assert(offsetof(plugin_settings, interpolation) == 0);
static_assert(offsetof(plugin_settings, background) == 4);
static_assert(offsetof(plugin_settings, default_level) == 8);
static_assert(offsetof(plugin_settings, memory_max) == 12);
static_assert(offsetof(plugin_settings, version_label) == 16);
static_assert(offsetof(plugin_settings, enable) == 20);
static_assert(offsetof(plugin_settings, fidelity) == 24);
static_assert(offsetof(plugin_settings, alpha) == 28);
static_assert(offsetof(plugin_settings, force_default_level) == 32);
static_assert(offsetof(plugin_settings, memory_used) == 36);
static_assert(offsetof(plugin_settings, file_label) == 40);
static_assert(offsetof(plugin_settings, file_name) == 44);
// The file name fills 44 to 108, 64 bytes with its terminator, and the 4-byte pointer after it
// ends the block at 112.
static_assert(offsetof(plugin_settings, instance) == 108);
static_assert(sizeof(plugin_settings) == 112);

int main() { return 0; }
