/*
 * Puts the path and a fully transparent background into one image_options and builds the image
 * from it.
 */
#include "imageio/document_image.hpp"

namespace dorlin::imageio {

std::unique_ptr<image> open_document_image(const std::string& path)
{
    image_options options;
    options.document_path = path;
    options.background = rgba8(0, 0, 0, 0);
    return std::make_unique<image>(options);
}

} // namespace dorlin::imageio
