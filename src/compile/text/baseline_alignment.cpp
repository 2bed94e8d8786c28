/*
 * Works out how far a piece of text shifts across its line so that the baselines of nested
 * elements meet. The offset is summed from the outermost step inward, each step adding the
 * distance between two baselines that a position lookup gives for that step's own font and size. A
 * code that depends on the text's script is resolved once from the characters and cached in
 * script_.
 */
#include "compile/text/baseline_alignment.hpp"

#include "compile/text/line_layout.hpp"
#include "document/elements/text/system_font_element.hpp"
#include "fonts/face_shaper.hpp"
#include "fonts/shared_face.hpp"

namespace dorlin {

baseline_aligner::baseline_aligner(const text_content& content, const visit_context& context,
                                   font_element* fallback, bool down_column)
    : content_(content), context_(context), fallback_(fallback), down_column_(down_column)
{
}

double baseline_aligner::offset(const std::vector<text_piece::baseline_step>& steps)
{
    // Without steps the text stays on the line.
    if (steps.empty()) return 0.0;
    // The outermost element's aligning baseline lies on the line.
    const text_piece::baseline_step& first = steps.front();
    double origin = -position(first, first.aligned != baseline_code::automatic ? first.aligned : first.dominant);
    for (std::size_t k = 1; k < steps.size(); ++k) {
        const text_piece::baseline_step& outer = steps[k - 1];
        const text_piece::baseline_step& here = steps[k];
        // The same baseline is taken in the outer and the inner font, and the difference moves the
        // inner origin. With the outer middle at -5 and the inner at -3, an origin of 0 becomes
        // -2, which puts both middles at -5. An automatic step matches the two dominant baselines
        // instead, which may differ in kind.
        if (here.aligned != baseline_code::automatic)
            origin = origin + position(outer, here.aligned) - position(here, here.aligned);
        else
            origin = origin + position(outer, outer.dominant) - position(here, here.dominant);
    }
    return origin;
}

double baseline_aligner::position(const text_piece::baseline_step& step, std::uint32_t code)
{
    if (code == baseline_code::automatic) code = down_column_ ? baseline_code::central : baseline_code::alphabetic;
    if (code == baseline_code::use_script) code = text_script_baseline();
    const system_font_element* font = record_font(step.font, context_, fallback_);
    // A step without a font counts as 0, so it adds no distance of its own.
    if (!font) return 0.0;
    const face_shaper& shaper = font->face()->shaper();
    const face_baselines& b = down_column_ ? shaper.column_baselines() : shaper.baselines();
    // A code that the switch doesn't list keeps this 0 and lies on the origin.
    double at = 0.0;
    switch (code) {
    case baseline_code::middle: at = b.middle; break;
    case baseline_code::central: at = b.central; break;
    case baseline_code::alphabetic: at = b.alphabetic; break;
    case baseline_code::ideographic: at = b.ideographic; break;
    case baseline_code::hanging: at = b.hanging; break;
    case baseline_code::mathematical: at = b.mathematical; break;
    case baseline_code::text_top: at = b.text_top; break;
    case baseline_code::text_bottom: at = b.text_bottom; break;
    default: break;
    }
    // Heights above the alphabetic baseline lie upward, y downward; down a
    // column the baselines are already measured rightward.
    const double scale = step.font_size / shared_face::em_pixels;
    // A height of 8 at a scale of 0.5 gives -4 along a row and 4 down a column.
    return down_column_ ? at * scale : -(at * scale);
}

std::uint32_t baseline_aligner::text_script_baseline()
{
    // All bits set means not yet worked out; after that the first answer is kept, even if the
    // characters change.
    if (script_ != 0xFFFFFFFFu) return script_;
    // Down a column every script centres.
    script_ = down_column_ ? baseline_code::central : baseline_code::alphabetic;
    if (down_column_) return script_;
    for (const text_character& c : content_.characters) {
        // Characters with script 0 say nothing about the baseline, so the first one with another
        // script decides for the whole content. If there is none, alphabetic stands.
        if (face_shaper::script_of(c.code) == 0) continue;
        switch (face_shaper::baseline_of(c.code)) {
        case script_baseline::hanging: script_ = baseline_code::hanging; break;
        case script_baseline::ideographic: script_ = baseline_code::ideographic; break;
        default: script_ = baseline_code::alphabetic; break;
        }
        break;
    }
    return script_;
}

} // namespace dorlin
