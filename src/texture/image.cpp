#include "texture/image.hpp"

#include "compile/document_compiler.hpp"
#include "compile/bbox_canvas.hpp"
#include "render/effects/composite.hpp"
#include "render/raster_canvas.hpp"
#include "render/tree_renderer.hpp"
#include "base/image_buffer.hpp"
#include "render/effects/effect_work.hpp"

#include <cmath>

namespace dorlin {
namespace {

// The anti-aliasing coverage curve of every tile render.
constexpr double coverage_gamma = 1.5;

// An infinite or NaN side counts as well as a zero one; a negative side does not.
bool degenerate(const agg::rect_d& box)
{
    const double w = box.x2 - box.x1, h = box.y2 - box.y1;
    return !(std::isfinite(w) && std::isfinite(h) && w != 0 && h != 0);
}

} // namespace

image::image(const image_options& options, pixel_allocator pixels)
    : cache_(pixels, options.memory_budget), background_(pack_argb(options.background))
{
    if (options.document_path.empty()) return; // nothing named: kept, but shows nothing
    load_document(root_, options.document_path.c_str());
    measure();
    compile();
    valid_ = root_.has_descendants();
    anisotropy_ = root_.sampling_anisotropy();
}

image::~image() = default;

void image::measure()
{
    bbox_canvas canvas;
    canvas.set_path_storage(&root_.paths());
    root_.walk(canvas);
    drawing_bounds_ = canvas.box();
    has_document_size_ = canvas.document_width() != 0 && canvas.document_height() != 0;
    document_size_ = agg::rect_d(0, 0, canvas.document_width(), canvas.document_height());
    has_view_box_ = canvas.has_document_box();
    if (has_view_box_) view_box_ = canvas.document_box();
    // A size with either side zero is passed over: 200 by 0 falls through to the drawn bounds.
    if (canvas.has_document_box())
        texture_box_ = canvas.document_box();
    else if (canvas.document_width() != 0 && canvas.document_height() != 0)
        texture_box_ = agg::rect_d(0, 0, canvas.document_width(), canvas.document_height());
    else
        texture_box_ = drawing_bounds_;
}

void image::compile() { tree_ = compile_document(root_); }

agg::trans_affine image::tile_transform(int level, int tile_x, int tile_y) const
{
    const agg::rect_d& box = texture_box_;
    const double side = std::ldexp(1.0, level);
    const double sx = side / (box.x2 - box.x1), sy = side / (box.y2 - box.y1);
    // The box's centre lands at side / 2. For x from 0 to 100 at level 8 the scale is 2.56, so in
    // tile 0 x = 0 lands at tile_border and x = 100 at 256 + tile_border.
    return agg::trans_affine(sx, 0, 0, sy,
                             -sx * (box.x1 + box.x2) / 2 + side / 2 - double(tile_size) * tile_x + tile_border,
                             -sy * (box.y1 + box.y2) / 2 + side / 2 - double(tile_size) * tile_y + tile_border);
}

int image::effect_coarseness(int level) const
{
    if (!tree_ || degenerate(texture_box_)) return 1;
    const bool kept = level >= 0 && level < kept_levels;
    if (kept) {
        const int known = effect_coarseness_[std::size_t(level)].load(std::memory_order_acquire);
        if (known > 0) return known;
    }
    // The level's own pixels, tile (0, 0) at the origin.
    agg::trans_affine to_level = tile_transform(level, 0, 0);
    to_level *= agg::trans_affine_translation(-tile_border, -tile_border);
    effect_work_options o;
    o.side = std::ldexp(1.0, level);
    o.tile_side = tile_side(level);
    o.tile_window = double(tile_side(level) + 2 * tile_border);
    o.budget = tile_effect_work_budget;
    const int f = level_effect_coarseness(*tree_, to_level, o);
    // Threads that work it out at once find the same value: the first
    // stored stays.
    if (kept) {
        int expected = 0;
        effect_coarseness_[std::size_t(level)].compare_exchange_strong(expected, f, std::memory_order_acq_rel);
    }
    return f;
}

namespace {

// The buffer a blending document is drawn into before it is laid onto the
// ground, kept by each thread for its next tile of the same size: a fresh
// one would be zeroed and faulted in page by page for every tile, and the
// canvas clears it anyway.
rendering_buffer& blending_buffer(unsigned width, unsigned height)
{
    thread_local std::unique_ptr<owned_image> kept;
    if (!kept || kept->width() != width || kept->height() != height) {
        kept.reset();
        kept = std::make_unique<owned_image>(width, height);
    }
    return kept->rbuf();
}

} // namespace

void image::render_region(int level, int tile_x, int tile_y, rendering_buffer& target, bool culling)
{
    const agg::rect_d& box = texture_box_;
    const rgba8 ground = background();
    // A box without area (a lone horizontal line) has no finite scale.
    if (degenerate(box)) {
        raster_canvas blank(target, agg::rect_d(0, 0, target.width(), target.height()), ground);
        return;
    }
    const agg::trans_affine m = tile_transform(level, tile_x, tile_y);
    double x1 = box.x1, y1 = box.y1, x2 = box.x2, y2 = box.y2;
    m.transform(&x1, &y1);
    m.transform(&x2, &y2);
    // The texture box and the border around it, within the target.
    agg::rect_d area(std::fmax(x1 - tile_border, 0.0), std::fmax(y1 - tile_border, 0.0),
                     std::fmin(x2 + tile_border, double(target.width())),
                     std::fmin(y2 + tile_border, double(target.height())));
    auto draw = [&](rendering_buffer& on, const rgba8& clear) {
        raster_canvas canvas(on, area, clear, coverage_gamma);
        canvas.set_curve_culling(culling);
        if (!tree_) return;
        canvas.set_effect_coarseness(effect_coarseness(level));
        tree_renderer renderer(*tree_, canvas);
        renderer.set_culling(culling);
        renderer.render(m);
    };
    if (!tree_ || !tree_->blends()) return draw(target, ground);
    // Groups blend with what lies below them in the document only: it is
    // drawn over transparent, then laid onto the ground.
    rendering_buffer& drawn = blending_buffer(target.width(), target.height());
    draw(drawn, rgba8(0, 0, 0, 0));
    composite_over_ground(target, drawn, ground);
}

} // namespace dorlin
