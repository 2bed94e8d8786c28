// What OpenImageIO looks for in a format module named dorlin.imageio.so:
// the protocol version it was built for, the reader's creator and the file
// extensions the reader takes.
#include "imageio/svg_input.hpp"

#include <OpenImageIO/export.h>

extern "C" {

OIIO_EXPORT int dorlin_imageio_version = OIIO_PLUGIN_VERSION;

OIIO_EXPORT const char* dorlin_imageio_library_version() { return "dorlin 1.0"; }

OIIO_EXPORT OIIO::ImageInput* dorlin_input_imageio_create() { return new dorlin::imageio::svg_input; }

// No compressed documents: the loader reads plain XML only.
OIIO_EXPORT const char* dorlin_input_extensions[] = {"svg", "xml", nullptr};

}
