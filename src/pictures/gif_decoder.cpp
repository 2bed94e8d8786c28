// GIF through giflib's reader of records, fed from memory. Only the first
// image is decoded: a picture is one still image, and the first frame is
// what a GIF shows before any animation runs.
#include "pictures/picture_decoders.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace dorlin {

namespace {

// `read` never exceeds `size`, so the bytes left can be had by plain subtraction.
struct memory_input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t read = 0;
};

// Hands out no more than is left; at the end of the data the count falls short of `wanted`, which
// giflib takes as a failed read.
int read_memory(GifFileType* file, GifByteType* into, int wanted)
{
    auto* in = static_cast<memory_input*>(file->UserData);
    const std::size_t n = std::min(std::size_t(wanted < 0 ? 0 : wanted), in->size - in->read);
    std::memcpy(into, in->data + in->read, n);
    in->read += n;
    return int(n);
}

struct gif_closer {
    void operator()(GifFileType* file) const
    {
        int error = 0;
        DGifCloseFile(file, &error);
    }
};
using gif_file = std::unique_ptr<GifFileType, gif_closer>;

// The rows of an interlaced image in the order the file holds them: every
// eighth from 0, every eighth from 4, every fourth from 2, every second
// from 1.
std::vector<int> row_order(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(std::size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // For a height of 10 the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9: each row once.
    static constexpr int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
    return rows;
}

} // namespace

bool looks_like_gif(const std::uint8_t* data, std::size_t size)
{
    return size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

std::shared_ptr<const raster_picture> decode_gif(const std::uint8_t* data, std::size_t size, std::uint64_t most_pixels)
{
    if (!looks_like_gif(data, size)) return nullptr;
    memory_input input{data, size};
    int error = 0;
    // `input` is declared before the handle and so outlives it; giflib reaches it through UserData
    // at every read.
    gif_file gif(DGifOpen(&input, read_memory, &error));
    if (!gif) return nullptr;
    const int width = gif->SWidth, height = gif->SHeight;
    // Multiplied in 64 bits: a screen of 65535 x 65535 doesn't fit an int.
    if (width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) > most_pixels) return nullptr;

    // This value is negative, so no pixel's index equals it until a control block names one.
    int transparent = NO_TRANSPARENT_COLOR;
    // Walks the records up to the first image descriptor, after which giflib stands at that
    // image's rows. A control block met on the way sets the transparent index, the last one
    // winning.
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return nullptr;
        if (record == TERMINATE_RECORD_TYPE) return nullptr; // no image at all
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) return nullptr;
            // Byte 0 of a block is its length and the data follows it.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent = control.TransparentColor;
            }
            // The extension's other blocks have to be read to their end, or the next record would
            // be looked for in the middle of them.
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) return nullptr;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return nullptr;
        break;
    }
    const GifImageDesc& frame = gif->Image;
    // The frame's own colours go before the screen's.
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours || frame.Width <= 0 || frame.Height <= 0) return nullptr;
    // The frame has a size of its own, which may exceed the screen's, so it is held to the bound
    // separately.
    if (std::uint64_t(frame.Width) * std::uint64_t(frame.Height) > most_pixels) return nullptr;

    // Transparent where the frame doesn't cover the screen.
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4, 0);
    std::vector<GifPixelType> line(std::size_t(frame.Width));
    for (const int row : row_order(frame.Height, frame.Interlace)) {
        // Read before the row's place is checked: the rows are one compressed stream, and a row
        // off the screen must still be consumed to reach the next.
        if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) return nullptr;
        const int y = frame.Top + row;
        if (y < 0 || y >= height) continue;
        for (int k = 0; k < frame.Width; ++k) {
            const int x = frame.Left + k;
            const int index = line[std::size_t(k)];
            // Pixels skipped here stay transparent: those beside the screen, those of the
            // transparent index and those whose index has no entry in the colour map.
            if (x < 0 || x >= width || index == transparent || index >= colours->ColorCount) continue;
            const GifColorType& c = colours->Colors[index];
            std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            p[0] = c.Red;
            p[1] = c.Green;
            p[2] = c.Blue;
            p[3] = 255;
        }
    }
    return raster_picture::from_straight_rgba(unsigned(width), unsigned(height), std::move(pixels));
}

} // namespace dorlin
