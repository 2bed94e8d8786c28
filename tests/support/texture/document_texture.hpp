// The engine's image of a document file, made through its own options as
// any front end makes it.
#pragma once

#include "texture/image.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dorlin::testing {

// The image of the document at `path` on `background`, which must be valid.
inline std::unique_ptr<image> document_texture(const std::string& path, const rgba8& background)
{
    image_options options;
    options.document_path = path;
    options.background = background;
    auto img = std::make_unique<image>(options);
    EXPECT_TRUE(img->is_valid()) << path;
    return img;
}

} // namespace dorlin::testing
