// Reads a font-feature-settings value as CSS writes it: "normal", or a
// comma-separated list of a quoted tag of four characters (U+20 to U+7E),
// each followed by nothing (on), "on", "off" or a whole number >= 0.
#pragma once

#include "base/font_feature.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace dorlin {

// The most settings one list may hold; a longer list names far more
// features than any face has, and is read as no list at all.
constexpr std::size_t feature_settings_capacity = 256;

// The features in the order written ("normal" gives none), and the list's
// key: the same settings written with other spacing or quotes give the same
// key. False, with nothing changed, for text that is neither.
bool read_feature_settings(const char* text, std::vector<font_feature>& features, std::string& key);

} // namespace dorlin
