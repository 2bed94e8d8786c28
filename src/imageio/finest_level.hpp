// The finest MIP level a reader offers: the level the open-time
// configuration asks for, else the one the environment names (for tools
// that pass no configuration), else 14. Whatever is asked, the answer lies
// between one whole tile and the highest level the engine draws.
#pragma once

namespace dorlin::imageio {

constexpr int lowest_finest_level = 8;   // 256 pixels a side: one whole tile
constexpr int highest_asked_level = 24;  // the most a configuration may ask for
constexpr int default_finest_level = 14; // 16384 pixels a side

constexpr const char finest_level_attribute[] = "dorlin:maxlevel";
constexpr const char finest_level_variable[] = "DORLIN_IMAGEIO_MAXLEVEL";

// `configured` is the configuration's value when it has one; `environment`
// the variable's text or null. Text that is not a whole number is ignored.
int finest_level(const int* configured, const char* environment);

} // namespace dorlin::imageio
