/*
 * Resolves characters to embedding levels through FriBidi and, as a separate step on runs of one
 * level each, works out where those runs stand on the line.
 */
#include "compile/text/bidi_levels.hpp"

#include <fribidi.h>

#include <algorithm>

namespace dorlin {

std::vector<std::uint8_t> bidi_levels(const std::uint32_t* text, unsigned length, bool right_to_left)
{
    // Filled with the paragraph's own level first, so that a failed resolution has a usable answer
    // to return.
    std::vector<std::uint8_t> levels(length, right_to_left ? 1 : 0);
    if (length == 0) return levels;
    std::vector<FriBidiChar> chars(text, text + length);
    std::vector<FriBidiCharType> types(length);
    std::vector<FriBidiBracketType> brackets(length);
    std::vector<FriBidiLevel> resolved(length);
    fribidi_get_bidi_types(chars.data(), FriBidiStrIndex(length), types.data());
    fribidi_get_bracket_types(chars.data(), FriBidiStrIndex(length), types.data(), brackets.data());
    FriBidiParType direction = right_to_left ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // A failure (it can only run out of memory) leaves the paragraph's level.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), FriBidiStrIndex(length), &direction,
                                            resolved.data()) == 0)
        return levels;
    for (unsigned i = 0; i < length; ++i) levels[i] = std::uint8_t(resolved[i]);
    return levels;
}

std::vector<unsigned> visual_run_order(const std::vector<std::uint8_t>& run_levels)
{
    std::vector<unsigned> order(run_levels.size());
    for (unsigned i = 0; i < order.size(); ++i) order[i] = i;
    if (order.empty()) return order;
    const std::uint8_t highest = *std::max_element(run_levels.begin(), run_levels.end());
    // 255 stands for no odd level: the highest level is then even and below it, so no pass runs
    // and the order stays logical.
    std::uint8_t lowest_odd = 255;
    for (std::uint8_t l : run_levels)
        if (l % 2 == 1) lowest_odd = std::min(lowest_odd, l);
    // Runs of levels 0 1 2 2 1 start in the order 0 1 2 3 4; the pass for level 2 gives 0 1 3 2 4,
    // the one for level 1 gives 0 4 2 3 1.
    for (int level = highest; level >= lowest_odd && level > 0; --level) {
        for (std::size_t i = 0; i < order.size();) {
            // Levels are looked up through the order, since earlier passes may have moved the
            // runs.
            if (run_levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < order.size() && run_levels[order[end]] >= level) ++end;
            std::reverse(order.begin() + long(i), order.begin() + long(end));
            i = end;
        }
    }
    return order;
}

} // namespace dorlin
