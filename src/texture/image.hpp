// One texture: its document under a root element, the box of document
// space stretched onto the texture square, the background it is drawn on,
// and the pyramid of cached tiles. Built once from its options; another
// document means another image.
//
// The texture box is the last svg element at the origin with a size of its
// own (width by height from the origin), or else the bounds of everything
// the document draws. It is stretched to the square on each axis alone, so
// the document's aspect ratio is not kept; its top edge is the texture's
// y = +1.
#pragma once

#include "document/document_root.hpp"
#include "base/color.hpp"
#include "compile/render_tree.hpp"
#include "base/texel.hpp"
#include "texture/anisotropic_sampler.hpp"
#include "texture/image_options.hpp"
#include "texture/pixel_allocator.hpp"
#include "texture/region_renderer.hpp"
#include "texture/sampler.hpp"
#include "texture/tile_cache.hpp"

#include <agg_trans_affine.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace dorlin {

class image : public region_renderer {
public:
    // Reads, measures and compiles the document the options name; tile
    // pixels come from `pixels`. Throws what the loader and the attribute
    // readers throw; nothing stays allocated then.
    explicit image(const image_options& options, pixel_allocator pixels = {});
    virtual ~image();
    image(const image&) = delete;
    image& operator=(const image&) = delete;

    // Something to draw: a document was named and it has elements below
    // the root.
    bool is_valid() const { return valid_; }

    // The background every tile is drawn on. May change while other
    // threads sample and render: each render reads it once. Tiles already
    // drawn keep the colour they were drawn on until the cache is flushed.
    rgba8 background() const { return unpack_argb(background_.load(std::memory_order_relaxed)); }
    void set_background(const rgba8& c) { background_.store(pack_argb(c), std::memory_order_relaxed); }

    tile_cache& cache() { return cache_; }
    document_root& root() { return root_; }

    // Document space stretched onto the texture square; (0, 0, -1, -1)
    // until measured.
    const agg::rect_d& texture_box() const { return texture_box_; }
    // The union of everything the measuring pass saw drawn.
    const agg::rect_d& drawing_bounds() const { return drawing_bounds_; }
    // The texture box is the size an svg element reported, not the drawing's bounds.
    bool has_document_size() const { return has_document_size_; }
    // The outermost svg's width and height, when it sits at the origin
    // with a size of its own; and its view box, when it has a valid one.
    double document_width() const { return document_size_.x2; }
    double document_height() const { return document_size_.y2; }
    bool has_view_box() const { return has_view_box_; }
    const agg::rect_d& view_box() const { return view_box_; }

    // One query written into the host result's floats: the usual one
    // placed beforehand (sampler.hpp) and inlined into the caller, any
    // other through the call. The default level comes with each query:
    // changing it keeps every tile.
    [[gnu::always_inline]] int write_usual_sample(const usual_query& q, float* result)
    {
        const level_position& p = q.position;
        return write_filtered(cache_.lookup(q.level, p.ix, p.iy, *this), q, result);
    }
    int write_any_sample(int default_level, int type, float x, float y, const float* dxt, const float* dyt,
                         int radius, float fidelity, float* result)
    {
        if (anisotropy_ > 1 && dxt && dyt) [[unlikely]]
            return write_host_result(dorlin::sample_anisotropic(cache_, *this, default_level, type, x, y, dxt, dyt,
                                                                radius, fidelity, anisotropy_),
                                     result);
        return write_host_result(
            dorlin::sample_any(cache_, *this, default_level, type, x, y, dxt, dyt, radius, fidelity), result);
    }

    // The most probes a sample with a footprint takes along it (the
    // document's tex:sampling element); 1 samples isotropically.
    int anisotropy() const { return anisotropy_; }

    // Draws tile (tile_x, tile_y) of `level` with its border into target,
    // from the render tree alone: distinct tiles may be drawn on several
    // threads at once.
    void render_region(int level, int tile_x, int tile_y, rendering_buffer& target) override
    {
        render_region(level, tile_x, tile_y, target, true);
    }
    // With `culling` off every node of the tree is drawn, however far from
    // the tile: the pixels must be the same.
    void render_region(int level, int tile_x, int tile_y, rendering_buffer& target, bool culling);

    // The document compiled for drawing; null until loaded.
    const render_tree* tree() const { return tree_.get(); }

    // Where document point (X, Y) lands in the target of that tile: the
    // texture box stretched to 2^level pixels, less the tile's origin, plus
    // the border.
    agg::trans_affine tile_transform(int level, int tile_x, int tile_y) const;

    // Device pixels per buffer pixel that the effects of a level are
    // computed at, at the least (render/effects/effect_work.hpp): worked out
    // from the tree on the level's first render and kept, so that it is the
    // same whichever tile of the level is drawn, and on whichever thread.
    int effect_coarseness(int level) const;

private:
    void measure();
    void compile();

    bool valid_ = false;
    // Declared before the root: the document goes first, the tiles last.
    tile_cache cache_;
    document_root root_;
    std::unique_ptr<render_tree> tree_;
    agg::rect_d texture_box_{0, 0, -1, -1};
    agg::rect_d drawing_bounds_{0, 0, -1, -1};
    bool has_document_size_ = false;
    agg::rect_d document_size_{0, 0, 0, 0};
    bool has_view_box_ = false;
    agg::rect_d view_box_{0, 0, -1, -1};
    std::atomic<packed_argb> background_;
    int anisotropy_ = 1;
    // Per level, the effect coarseness once worked out; 0 until then.
    static constexpr int kept_levels = 64;
    mutable std::array<std::atomic<int>, kept_levels> effect_coarseness_{};
};

} // namespace dorlin
