// What a reader tells of the document besides its pixels: the colour
// space, the box of document space the square shows, and the width and
// height the document gives itself.
#pragma once

#include "texture/image.hpp"

#include <OpenImageIO/imageio.h>

namespace dorlin::imageio {

// Adds to `s`: oiio:ColorSpace "sRGB"; dorlin:texture_box (x1, y1, x2, y2
// in document units); dorlin:width and dorlin:height when an svg element at
// the origin gives a size of its own, which is then the texture box's.
//
// A view box is named nowhere yet: the engine doesn't read the attribute,
// so no document has one to report.
void describe_document(const image& document, OIIO::ImageSpec& s);

} // namespace dorlin::imageio
