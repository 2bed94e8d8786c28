// The texture image of one settings block: the engine's image, made from
// the block's settings, and the block's fields it was made from, kept the
// way the hooks compare them on every sample. The host's file-name field
// holds at most 63 characters; the image reads the document the field
// names, and a changed field means a new image. The background fields
// ("Bkgnd" and "Alpha: ") may change under a standing image.
#pragma once

#include "plugin/host_interface.hpp"
#include "texture/image.hpp"

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>

namespace dorlin::plugin {

class block_image {
public:
    // The image of the document the block's file-name field names, its
    // tiles in the host's memory. Throws what the engine's image throws.
    explicit block_image(const plugin_settings& s);
    block_image(const block_image&) = delete;
    block_image& operator=(const block_image&) = delete;

    image& engine() { return image_; }
    const image& engine() const { return image_; }
    bool is_valid() const { return image_.is_valid(); }
    tile_cache& cache() { return image_.cache(); }

    // The file-name field the image was made from, zero filled to the end
    // of the field as the host lays it out, aligned to 16 bytes for the
    // per-sample compare.
    const char* file_name() const { return file_name_; }

    // Whether the image stands on the background these fields give, as
    // background_fields has them; and setting it from them.
    bool has_background_fields(std::uint64_t fields) const
    {
        return background_fields_.load(std::memory_order_relaxed) == fields;
    }
    void set_background_fields(std::uint64_t fields)
    {
        image_.set_background(background_colour(fields));
        background_fields_.store(fields, std::memory_order_relaxed);
    }

    // The settings' "Bkgnd" bytes and the bits of "Alpha: " as one word
    // (the unused fourth byte left out), compared on every sample: the same
    // word, the same colour.
    static std::uint64_t background_fields(const plugin_settings& s)
    {
        std::uint32_t alpha;
        std::memcpy(&alpha, &s.alpha, sizeof alpha);
        return std::uint64_t(alpha) << 32 | std::uint32_t(s.background[2]) << 16 | std::uint32_t(s.background[1]) << 8 |
               s.background[0];
    }

    // The colour of those fields: "Bkgnd" with "Alpha: " below 1 as its
    // opacity.
    static rgba8 background_colour(std::uint64_t fields)
    {
        rgba8 c(agg::int8u(fields), agg::int8u(fields >> 8), agg::int8u(fields >> 16), 255);
        const float alpha = std::bit_cast<float>(std::uint32_t(fields >> 32));
        if (alpha < 1.0f) set_opacity(c, alpha);
        return c;
    }

private:
    alignas(16) char file_name_[plugin_file_name_size] = {};
    std::atomic<std::uint64_t> background_fields_;
    image image_;
};

} // namespace dorlin::plugin
