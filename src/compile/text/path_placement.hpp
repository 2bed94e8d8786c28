// Stands the glyphs of a text laid out on a line along the paths of its
// textPaths: the line's x plus the path's start offset becomes a distance
// along the path and its y a distance across it. Each glyph is centred on
// the path point at the middle of its advance and turned to the chord from
// its start point to its end point, its own rotation on top. A glyph shows
// when its middle lies on the path; on a path of one closed subpath the
// distance comes round past the end, the glyph showing while its middle is
// within one length of the start offset on the side its anchor lays the
// text. Glyphs after a textPath continue from the end of its path until the
// next chunk.
#pragma once

#include "compile/text/line_layout.hpp"
#include "compile/text/path_outline.hpp"

#include <optional>
#include <vector>

namespace dorlin {

// The path one textPath lays its glyphs along: none when its reference is
// missing or names no shape, which hides its glyphs.
struct text_path_line {
    std::optional<path_outline> outline;
    double offset = 0.0; // of the line's start along the path
};

// `paths` follows the content's paths.
void place_on_paths(laid_text& text, const text_content& content, const std::vector<text_path_line>& paths);

} // namespace dorlin
