// Points fontconfig at the project's own font configuration before a
// benchmark's main runs, for the engine and for every program it starts.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool fonts_configured = [] { return setenv("FONTCONFIG_FILE", DORLIN_FONTS_CONF, 1) == 0; }();

} // namespace
