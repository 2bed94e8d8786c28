// The element factory: one class per known tag, tried in this order. A tag
// whose class is not built yet creates nothing and is ignored like any
// unknown tag; its depth still counts and the elements inside it become
// children of the nearest known ancestor.
#include "document/document_loader.hpp"
#include "document/override_element.hpp"
#include "document/source_element.hpp"
#include "document/elements/effects/clip_path_element.hpp"
#include "document/elements/effects/blend_primitive.hpp"
#include "document/elements/effects/color_matrix_primitive.hpp"
#include "document/elements/effects/component_transfer_primitive.hpp"
#include "document/elements/effects/composite_primitive.hpp"
#include "document/elements/effects/convolve_matrix_primitive.hpp"
#include "document/elements/effects/displacement_map_primitive.hpp"
#include "document/elements/effects/drop_shadow_primitive.hpp"
#include "document/elements/effects/filter_element.hpp"
#include "document/elements/effects/flood_primitive.hpp"
#include "document/elements/effects/gaussian_blur.hpp"
#include "document/elements/effects/image_primitive.hpp"
#include "document/elements/effects/merge_primitive.hpp"
#include "document/elements/effects/offset_primitive.hpp"
#include "document/elements/effects/lighting_primitive.hpp"
#include "document/elements/effects/mask_element.hpp"
#include "document/elements/effects/morphology_primitive.hpp"
#include "document/elements/effects/tile_primitive.hpp"
#include "document/elements/effects/turbulence_primitive.hpp"
#include "document/elements/shapes/ellipse_element.hpp"
#include "document/elements/structure/group_element.hpp"
#include "document/elements/structure/image_element.hpp"
#include "document/elements/shapes/line_element.hpp"
#include "document/elements/structure/marker_element.hpp"
#include "document/elements/shapes/path_element.hpp"
#include "document/elements/shapes/polygon_element.hpp"
#include "document/elements/shapes/polyline_element.hpp"
#include "document/elements/shapes/rect_element.hpp"
#include "document/elements/structure/switch_element.hpp"
#include "document/elements/structure/use_element.hpp"
#include "document/elements/paint/linear_gradient_element.hpp"
#include "document/elements/paint/pattern_element.hpp"
#include "document/elements/paint/radial_gradient_element.hpp"
#include "document/elements/paint/stop_element.hpp"
#include "document/elements/text/text_element.hpp"
#include "document/elements/text/textpath_element.hpp"
#include "document/elements/text/tspan_element.hpp"

#include <cstring>

namespace dorlin {

namespace {

using maker = element* (*)(element* parent, int depth);

// Wraps a constructor in a plain function, since C++ gives no address for a constructor and the
// table needs one pointer type for all its classes. T must derive from element and be
// constructible from a parent and a depth.
template <class T>
element* make(element* parent, int depth)
{
    // The new element has no row yet. It becomes owned when document_loader::set_entry places it
    // in the element table, which then destroys it with the table.
    return new T(parent, depth);
}

// The light kind is a template argument because maker has room for just the parent and the depth;
// each kind gives a separate function with that same signature.
template <light_kind kind>
element* make_light(element* parent, int depth)
{
    // The three light tags share the class light_source and differ in the kind handed over here.
    return new light_source(parent, depth, kind);
}

// The transfer function of one channel, 0..3 for R, G, B, A.
template <int channel>
element* make_transfer_function(element* parent, int depth)
{
    // The channel must match the tag in the table below: feFuncG uses make_transfer_function<1>,
    // so its element is built for channel 1, green.
    return new fe_transfer_function(parent, depth, channel);
}

// One row of the lookup: a tag and the function that builds its element.
struct factory_entry {
    // Compared whole and case-sensitively, prefix included, which is why "src" and "tex:src" have
    // separate rows.
    const char* tag;
    maker create; // null: the tag is known but not drawn yet
};

// A new tag needs a row here and the header of its class above. The tags are all different, so the
// order doesn't change which class is found; if a tag were repeated, the earlier row would win.
// Two tags may share a class: "circle" and "ellipse" both make an ellipse_element, and what sets
// them apart has to come from their attributes, as the maker isn't told the tag.
const factory_entry factory[] = {
    {"src", make<source_element>},
    {"tex:src", make<source_element>},
    {"override", make<override_element>},
    {"tex:override", make<override_element>},
    {"svg", make<svg_element>},
    {"g", make<group_element>},
    {"defs", make<defs_element>},
    {"switch", make<switch_element>},
    {"symbol", make<symbol_element>},
    {"marker", make<marker_element>},
    {"path", make<path_element>},
    {"text", make<text_element>},
    {"tspan", make<tspan_element>},
    {"textPath", make<textpath_element>},
    {"tref", make<tref_element>},
    {"stop", make<stop_element>},
    {"linearGradient", make<linear_gradient_element>},
    {"radialGradient", make<radial_gradient_element>},
    {"pattern", make<pattern_element>},
    {"use", make<use_element>},
    {"filter", make<filter_element>},
    {"feGaussianBlur", make<fe_gaussian_blur>},
    {"feOffset", make<fe_offset>},
    {"feFlood", make<fe_flood>},
    {"feMerge", make<fe_merge>},
    {"feMergeNode", make<fe_merge_node>},
    {"feBlend", make<fe_blend>},
    {"feColorMatrix", make<fe_color_matrix>},
    {"feComponentTransfer", make<fe_component_transfer>},
    {"feFuncR", make_transfer_function<0>},
    {"feFuncG", make_transfer_function<1>},
    {"feFuncB", make_transfer_function<2>},
    {"feFuncA", make_transfer_function<3>},
    {"feComposite", make<fe_composite>},
    {"feConvolveMatrix", make<fe_convolve_matrix>},
    {"feDisplacementMap", make<fe_displacement_map>},
    {"feDropShadow", make<fe_drop_shadow>},
    {"feMorphology", make<fe_morphology>},
    {"feTile", make<fe_tile>},
    {"feImage", make<fe_image>},
    {"feTurbulence", make<fe_turbulence>},
    {"feDiffuseLighting", make<fe_diffuse_lighting>},
    {"feSpecularLighting", make<fe_specular_lighting>},
    {"feDistantLight", make_light<light_kind::distant>},
    {"fePointLight", make_light<light_kind::point>},
    {"feSpotLight", make_light<light_kind::spot>},
    {"clipPath", make<clip_path_element>},
    {"mask", make<mask_element>},
    {"polyline", make<polyline_element>},
    {"polygon", make<polygon_element>},
    {"line", make<line_element>},
    {"ellipse", make<ellipse_element>},
    {"circle", make<ellipse_element>},
    {"rect", make<rect_element>},
    {"image", make<image_element>},
};

} // namespace

// Builds the element for a tag as a child of current_, at the loader's present depth, so both must
// be up to date before the call. It neither gives the element a row nor makes it current;
// register_id does that. The tag must be a terminated, non-null string.
element* document_loader::create_element(const char* tag)
{
    // A linear scan is enough for a table this short, though an unknown tag is compared with each
    // row before it is given up.
    for (const factory_entry& f : factory) {
        // A row with a null maker ends the search with null, the same result as a tag that isn't
        // listed, so callers can't tell the two apart.
        if (std::strcmp(tag, f.tag) == 0) return f.create ? f.create(current_, depth_) : nullptr;
    }
    // An unknown tag is no error, so callers must check for null before using the result.
    return nullptr;
}

} // namespace dorlin
