// Where a span's glyphs stand across the line, from the baselines of the
// text and the spans around it. The text's y (its x down a column) places
// the baseline the text is aligned by, or else the one it is set on; each
// span then meets the element around it at the baseline it is aligned by,
// or else has its own text's baseline where that element has the one its
// text is set on. Every element measures its baselines in its own face and
// size.
#pragma once

#include "compile/text/text_content.hpp"

#include <cstdint>
#include <vector>

namespace dorlin {

class font_element;
class visit_context;

class baseline_aligner {
public:
    // `down_column`: the text runs down the page, so baselines stand across
    // it. `fallback` serves elements without a font of their own.
    baseline_aligner(const text_content& content, const visit_context& context, font_element* fallback,
                     bool down_column);

    // How far the glyph origins of the element whose steps these are lie
    // from the text's line: downward across the page, to the right down a
    // column.
    double offset(const std::vector<text_piece::baseline_step>& steps);
    double offset(const text_piece& piece) { return offset(piece.baselines); }

private:
    // Where the element's baseline `code` lies from its glyph origins, in
    // the same direction.
    double position(const text_piece::baseline_step& step, std::uint32_t code);
    // The baseline of the script of the text's first letter of a script.
    std::uint32_t text_script_baseline();

    const text_content& content_;
    const visit_context& context_;
    font_element* fallback_;
    bool down_column_;
    std::uint32_t script_ = 0xFFFFFFFFu; // found when first asked for
};

} // namespace dorlin
