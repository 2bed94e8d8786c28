// The blend modes of feBlend: how a source colour over a backdrop colour
// mixes where both are present. Separable modes work channel by channel,
// the four others (hue, saturation, color, luminosity) on the whole colour.
// Colours are straight, 0..1.
#pragma once

#include "base/effect_values.hpp"
#include "render/effects/pixel_values.hpp"

#include <cstdint>

namespace dorlin {

// B(backdrop, source) for the colour channels.
channel_values blend_colors(blend_mode mode, const channel_values& backdrop, const channel_values& source);

// The source laid over the backdrop with the mode; both premultiplied.
channel_values blend_pixel(blend_mode mode, const channel_values& backdrop, const channel_values& source);

// Lays premultiplied BGRA pixels, their channels scaled by cover / 255,
// onto others with one mode: what a group with a blend mode does to each
// pixel of its area.
class pixel_blender {
public:
    pixel_blender(blend_mode mode, unsigned cover);
    void operator()(agg::int8u* backdrop, const agg::int8u* source);
    // The same for `count` pixels side by side.
    void blend_row(agg::int8u* backdrop, const agg::int8u* source, unsigned count);

private:
    // Each pixel in turn; `table` is opaque_table_ at full cover, else null.
    void blend_row_one_by_one(agg::int8u* backdrop, const agg::int8u* source, unsigned count, const agg::int8u* table);
    // The pair worked out by the mode's formula, as the result of it is
    // stored for the pixels that repeat it.
    void blend_formula(agg::int8u* backdrop, std::uint32_t b, std::uint32_t s);
    void store_result(agg::int8u* backdrop, std::uint32_t b, std::uint32_t s, std::uint32_t result);
    void keep_last(std::uint32_t b, std::uint32_t s, std::uint32_t result);

    blend_mode mode_;
    unsigned cover_;
    // Opaque over opaque, a separable mode's results by backdrop and
    // source byte; null for the others.
    const agg::int8u* opaque_table_;
    // The last pair blended and its result: flat colours repeat it.
    std::uint32_t last_backdrop_ = 0, last_source_ = 0, last_result_ = 0;
    bool has_last_ = false;
    // Pairs the formula worked out, by a hash of the pair: an edge that
    // runs down the rows meets the same pairs in every row. An entry of
    // zeros holds none, as no transparent source reaches the formula.
    struct kept_pair {
        std::uint32_t backdrop = 0, source = 0, result = 0;
    };
    static constexpr unsigned kept_pair_bits = 7;
    kept_pair kept_[1u << kept_pair_bits] = {};
    // The non-separable modes work out their formula four pixels at once:
    // the pixels waiting for it, and where their results go.
    void wait_for_formula(agg::int8u* backdrop, std::uint32_t b, std::uint32_t s);
    void blend_waiting();
    bool four_at_once_ = false;
    unsigned waiting_ = 0;
    agg::int8u* waiting_at_[4] = {};
    std::uint32_t waiting_backdrop_[4] = {}, waiting_source_[4] = {};
};

} // namespace dorlin
