// The host's side of a sampled picture: the plug-in's result turned back
// into 8-bit straight RGBA, and PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dorlin::host {

// The tile pixel behind a result. The plug-in premultiplies colour by
// alpha only for alpha strictly between 0 and 16383/16384; dividing it out
// under the same condition restores the tile's own bytes. Below an alpha of
// 8/255 the hook's rounding leaves the colour up to 2 steps uncertain. An
// 8-bit value v reads back as v / 256.
void result_to_tile_bytes(const float* result, std::uint8_t out[4]);

// The same pixel in straight colour, as PNG stores it. Tiles hold colour
// premultiplied by alpha (shapes drawn over a transparent or black
// background are scaled by their coverage and alpha), so the tile bytes
// are divided by their alpha once more.
void result_to_rgba8(const float* result, std::uint8_t out[4]);

// Straight RGBA, rows top to bottom; throws std::runtime_error on failure.
void write_png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace dorlin::host
