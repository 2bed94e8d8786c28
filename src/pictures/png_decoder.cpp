// PNG through the library's memory reader, which keeps its own error
// recovery inside the library: nothing of ours lies between its setjmp and
// its longjmp, so a damaged file can't skip a destructor here.
#include "pictures/picture_decoders.hpp"

#include <png.h>

#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace dorlin {

bool looks_like_png(const std::uint8_t* data, std::size_t size)
{
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return size >= sizeof signature && std::memcmp(data, signature, sizeof signature) == 0;
}

std::shared_ptr<const raster_picture> decode_png(const std::uint8_t* data, std::size_t size, std::uint64_t most_pixels)
{
    if (!looks_like_png(data, size)) return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // The reader frees what it holds whenever it fails.
    if (!png_image_begin_read_from_memory(&image, data, size)) return nullptr;
    if (image.width == 0 || image.height == 0 ||
        std::uint64_t(image.width) * image.height > most_pixels) {
        png_image_free(&image);
        return nullptr;
    }
    // Eight-bit straight alpha in the sRGB curve, whatever the file holds.
    // Sixteen-bit channels that no gAMA or sRGB chunk describes are sRGB
    // values too, as eight-bit ones are, not the linear light the reader
    // would otherwise take them for.
    image.format = PNG_FORMAT_RGBA;
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    std::vector<std::uint8_t> pixels;
    try {
        pixels.resize(PNG_IMAGE_SIZE(image));
    } catch (...) {
        png_image_free(&image);
        throw;
    }
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return nullptr;
    return raster_picture::from_straight_rgba(image.width, image.height, std::move(pixels));
}

} // namespace dorlin
