#include "document/elements/effects/blend_primitive.hpp"

#include "render/effects/req_filter.hpp"
#include "syntax/effect_keywords.hpp"

#include <cstring>

namespace dorlin {

void fe_blend::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (read_second_input(name, value)) return;
    // An unknown mode leaves the blend normal.
    if (std::strcmp(name, "mode") == 0) read_blend_mode(value, mode_);
    else filter_primitive::set_attribute(loader, name, value);
}

void fe_blend::process(req_filter& effect) const
{
    if (!effect.runs_graph()) return filter_primitive::process(effect);
    const rendering_buffer& source = effect.input(0);
    const rendering_buffer& backdrop = effect.input(1);
    rendering_buffer& out = effect.output();
    for_each_pixel(out, within(within(effect.output_area(), source), backdrop), [&](int j, int i) {
        write_premultiplied(pixel_at(out, j, i), blend_pixel(mode_, read_premultiplied(pixel_at(backdrop, j, i)),
                                                             read_premultiplied(pixel_at(source, j, i))));
    });
}

} // namespace dorlin
