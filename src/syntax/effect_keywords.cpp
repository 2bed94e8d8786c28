#include "syntax/effect_keywords.hpp"

#include <cctype>
#include <cstddef>
#include <cstring>

namespace dorlin {

namespace {

struct mode_name {
    const char* word;
    blend_mode mode;
};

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

bool read_group_keyword(const char* property, const char* value, group_compositing& compositing)
{
    // The longest keyword is "color-dodge"; anything longer is none.
    char word[16];
    std::size_t n = 0;
    for (; value[n]; ++n) {
        if (n + 1 == sizeof word) return false;
        word[n] = char(std::tolower(static_cast<unsigned char>(value[n])));
    }
    word[n] = '\0';
    if (std::strcmp(property, "mix-blend-mode") == 0) return read_blend_mode(word, compositing.blend);
    if (std::strcmp(property, "isolation") != 0) return false;
    if (std::strcmp(word, "isolate") == 0) compositing.isolate = true;
    else if (std::strcmp(word, "auto") == 0) compositing.isolate = false;
    else return false;
    return true;
}

} // namespace dorlin
