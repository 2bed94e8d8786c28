#include "document/elements/effects/image_primitive.hpp"

#include "document/document_loader.hpp"
#include "document/element_table.hpp"
#include "render/effects/req_filter.hpp"
#include "document/elements/structure/use_element.hpp"
#include "document/canvas.hpp"
#include "base/geometry_reader.hpp"
#include "render/picture_paint.hpp"
#include "render/raster_canvas.hpp"
#include "base/viewport_mapping.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace dorlin {

namespace {

// Whether a reference names an element: "#id" or "url(#id)".
bool names_element(const char* value)
{
    while (*value == ' ' || *value == '\t' || *value == '\n' || *value == '\r') ++value;
    return value[0] == '#' || std::strncmp(value, "url(#", 5) == 0;
}

} // namespace

void fe_image::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "xlink:href") == 0) {
        if (names_element(value)) {
            // As any element reference: cut to the longest id.
            const std::string kept(value, std::min<std::size_t>(std::strlen(value), element_entry::name_capacity - 1));
            reference_ = loader.resolve_reference(kept.c_str());
            return;
        }
        const loaded_picture loaded = load_picture(loader, value);
        picture_ = loaded.raster;
        if (!picture_) return;
        frame_.remove_all();
        frame_.move_to(0, 0);
        frame_.line_to(picture_->width(), 0);
        frame_.line_to(picture_->width(), picture_->height());
        frame_.line_to(0, picture_->height());
        frame_.close_polygon();
        geometry_reader source;
        source.attach(geometry_ref{nullptr, &frame_, 0});
        frame_extent_ = measure_path(source, 0);
    } else if (std::strcmp(name, "preserveAspectRatio") == 0) {
        ratio_ = read_aspect_ratio(value);
    } else {
        filter_primitive::set_attribute(loader, name, value);
    }
}

void fe_image::end_element(document_loader& loader)
{
    if (end_count() == 0 && reference_ != -1) {
        use_element* use = loader.adopt(std::make_unique<use_element>(this, depth() + 1, reference_, true));
        use->end_element(loader);
    }
    filter_primitive::end_element(loader);
}

unsigned fe_image::visit(visit_context& context)
{
    canvas* on = context.mode() == visit_mode::paint ? context.target_canvas() : nullptr;
    if (!on) return filter_primitive::visit(context);
    // Every feImage adds its piece, drawn or empty, so the pieces keep the
    // steps' order.
    on->begin_piece();
    const unsigned next = filter_primitive::visit(context);
    on->end_piece();
    return next;
}

void fe_image::process(req_filter& effect) const
{
    if (!effect.runs_graph()) return filter_primitive::process(effect);
    rendering_buffer& out = effect.output();
    if (effect.output_area().x2 < effect.output_area().x1 || effect.output_area().y2 < effect.output_area().y1)
        return;
    if (picture_) draw_picture(effect);
    else if (reference_ != -1) effect.draw_piece(*this, out);
    // Drawn in sRGB; the result is in the step's space.
    if (effect.working_space() != color_space::srgb) convert_color_space(out, color_space::srgb, effect.working_space());
}

void fe_image::draw_picture(req_filter& effect) const
{
    // The whole subregion, also beyond this buffer, so every tile places
    // the picture alike.
    const pixel_rect e = effect.output_extent();
    const agg::rect_d port(e.x1, e.y1, e.x2 + 1.0, e.y2 + 1.0);
    const view_box texels{0, 0, double(picture_->width()), double(picture_->height())};
    const pixel_rect a = effect.output_area();
    raster_canvas canvas(effect.output(), agg::rect_d(a.x1, a.y1, a.x2 + 1.0, a.y2 + 1.0), rgba8(0, 0, 0, 0));
    const paint_source paint{placed_picture{picture_, agg::trans_affine()}};
    draw_item item;
    item.geometry.glyphs = &frame_;
    item.extent = frame_extent_;
    item.element_transform = viewport_mapping(texels, port, ratio_);
    item.style.fill = true;
    item.style.fill_paint.kind = paint_choice::server;
    item.style.fill_paint.source = &paint;
    canvas.draw(item, agg::trans_affine(), nullptr);
}

} // namespace dorlin
