/*
 * Turns the words of effect attributes into enum values by exact, case-sensitive comparison, with
 * a chain of tests for edge modes and a table for blend modes.
 */
#include "syntax/effect_keywords.hpp"

#include <cstring>

namespace dorlin {

namespace {

struct mode_name {
    const char* word;
    blend_mode mode;
};

// Searched from the top by read_blend_mode; the words are distinct, so the order of the rows
// doesn't affect the result.
constexpr mode_name blend_names[] = {
    {"normal", blend_mode::normal},         {"multiply", blend_mode::multiply},
    {"screen", blend_mode::screen},         {"overlay", blend_mode::overlay},
    {"darken", blend_mode::darken},         {"lighten", blend_mode::lighten},
    {"color-dodge", blend_mode::color_dodge}, {"color-burn", blend_mode::color_burn},
    {"hard-light", blend_mode::hard_light}, {"soft-light", blend_mode::soft_light},
    {"difference", blend_mode::difference}, {"exclusion", blend_mode::exclusion},
    {"hue", blend_mode::hue},               {"saturation", blend_mode::saturation},
    {"color", blend_mode::color},           {"luminosity", blend_mode::luminosity},
};

} // namespace

// The mode is assigned only in a matching branch, so a caller can set a default beforehand and
// keep it when the word is unknown.
bool read_edge_mode(const char* word, edge_mode& mode)
{
    if (std::strcmp(word, "none") == 0) mode = edge_mode::none;
    else if (std::strcmp(word, "duplicate") == 0) mode = edge_mode::duplicate;
    else if (std::strcmp(word, "wrap") == 0) mode = edge_mode::wrap;
    else return false;
    return true;
}

bool read_blend_mode(const char* word, blend_mode& mode)
{
    for (const mode_name& n : blend_names)
        if (std::strcmp(word, n.word) == 0) {
            mode = n.mode;
            return true;
        }
    return false;
}

} // namespace dorlin
