// The engine's image of one document as the image reader opens it: the
// same loading, overrides and compiling as the plug-in's, from the path it
// is given whatever its length, on a transparent background (an image
// format has alpha to show what the document leaves undrawn).
#pragma once

#include "texture/image.hpp"

#include <memory>
#include <string>

namespace dorlin::imageio {

// Throws what loading the document throws: document_error with the
// engine's messages, std::bad_alloc.
std::unique_ptr<image> open_document_image(const std::string& path);

} // namespace dorlin::imageio
