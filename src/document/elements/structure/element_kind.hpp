// What an element is. References, the walks and the compile tell elements
// apart by their kind (one per element class the loader makes) or by the
// family their class belongs to (the classes a reference may name, or that
// share a base the reader works through).
#pragma once

namespace dorlin {

enum class element_kind : unsigned char {
    other, // an element the loader never makes: a family's base extended on its own
    // structure
    root,
    g,
    defs,
    svg,
    symbol,
    marker,
    use,
    switch_,
    image,
    source,   // tex:src
    override, // tex:override
    // shapes
    path,
    rect,
    polygon,
    polyline,
    ellipse,
    line,
    dash, // ext:dash
    // text
    text,
    text_path,
    tspan,
    tref,
    font,        // ext:font
    system_font, // ext:font over an installed face
    number_list, // ext:earray
    feature_list, // ext:features
    // paint
    linear_gradient,
    radial_gradient,
    pattern,
    stop,
    // effects
    filter,
    clip_path,
    mask,
    opacity,
    filter_functions, // the functions of a "filter" list
    fe_clip,
    fe_mask,
    fe_blend,
    fe_color_matrix,
    fe_component_transfer,
    fe_transfer_function, // feFuncR, feFuncG, feFuncB, feFuncA
    fe_composite,
    fe_convolve_matrix,
    fe_diffuse_lighting,
    fe_specular_lighting,
    light_source, // feDistantLight, fePointLight, feSpotLight
    fe_displacement_map,
    fe_drop_shadow,
    fe_flood,
    fe_gaussian_blur,
    fe_image,
    fe_merge,
    fe_merge_node,
    fe_morphology,
    fe_offset,
    fe_tile,
    fe_turbulence,
};

// The families: each is the set of classes derived from one base.
enum class element_family : unsigned char {
    graphic,          // graphic_element: what the walks draw (shapes, groups, use, image, text)
    group,            // group_element: containers that walk their children
    viewport,         // svg_element: svg and symbol
    shape,            // path_element: path and the basic shapes
    text_span,        // tspan_element: tspan and tref
    font,             // font_element: the fonts text reads glyphs from
    painter,          // paint_server: gradients and patterns
    gradient,         // gradient: linear and radial
    effect,           // effect_element: what an element draws through
    filter,           // filter_element: filters, clip paths, masks, group opacity
    filter_primitive, // filter_primitive: the steps of an effect
    lighting,         // lighting_primitive: diffuse and specular lighting
};

} // namespace dorlin
