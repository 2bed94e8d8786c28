// JPEG through the library's decompressor. The library reports a fatal
// error by calling our error handler, which jumps back to the setjmp in
// decompress(); so decompress() and the library frames between hold no
// object with a destructor: the pixel block is owned by the caller's
// vector, sized before any row is read, and the decompressor is destroyed
// on both ways out.
#include "pictures/picture_decoders.hpp"

#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
#include <jerror.h>

#include <utility>
#include <vector>

namespace dorlin {

namespace {

struct jump_error {
    jpeg_error_mgr base;
    std::jmp_buf back;
};

[[noreturn]] void on_fatal_error(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<jump_error*>(info->err)->back, 1);
}

// Messages are not reported anywhere. A file that ends before its last
// row is refused like a damaged one instead of drawn with grey rows; other
// warnings leave a picture that reads.
void on_message(j_common_ptr) {}

void on_emit(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) on_fatal_error(info);
}

enum class outcome { done, unreadable, too_large, no_memory };

// Reads the header, refuses more than `most_pixels`, sizes `pixels` for
// width x height x 4 bytes, then reads the rows as R, G, B, A.
outcome decompress(const std::uint8_t* data, std::size_t size, std::uint64_t most_pixels,
                   std::vector<std::uint8_t>& pixels, unsigned& width, unsigned& height)
{
    jpeg_decompress_struct info;
    jump_error error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = on_fatal_error;
    error.base.output_message = on_message;
    error.base.emit_message = on_emit;
    if (setjmp(error.back)) {
        // The library running out of memory is the system's failure, not
        // the file's.
        const bool memory = error.base.msg_code == JERR_OUT_OF_MEMORY;
        jpeg_destroy_decompress(&info);
        return memory ? outcome::no_memory : outcome::unreadable;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 ||
        std::uint64_t(info.image_width) * info.image_height > most_pixels) {
        jpeg_destroy_decompress(&info);
        return outcome::too_large;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    width = info.output_width;
    height = info.output_height;
    bool sized = true;
    try {
        pixels.resize(std::size_t(width) * height * raster_picture::bytes_per_texel);
    } catch (...) {
        sized = false;
    }
    if (!sized) {
        jpeg_destroy_decompress(&info);
        return outcome::no_memory;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + std::size_t(info.output_scanline) * width * raster_picture::bytes_per_texel;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return outcome::done;
}

} // namespace

bool looks_like_jpeg(const std::uint8_t* data, std::size_t size)
{
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::shared_ptr<const raster_picture> decode_jpeg(const std::uint8_t* data, std::size_t size, std::uint64_t most_pixels)
{
    if (!looks_like_jpeg(data, size)) return nullptr;
    std::vector<std::uint8_t> pixels;
    unsigned width = 0, height = 0;
    switch (decompress(data, size, most_pixels, pixels, width, height)) {
    case outcome::done: return raster_picture::from_straight_rgba(width, height, std::move(pixels));
    case outcome::no_memory: throw std::bad_alloc();
    default: return nullptr;
    }
}

} // namespace dorlin
