// Reads a font-feature-settings value as CSS writes it: "normal", or a
// comma-separated list of a quoted tag of four characters (U+20 to U+7E),
// each followed by nothing (on), "on", "off" or a whole number >= 0.
#pragma once

#include "base/font_feature.hpp"

#include <string>
#include <vector>

namespace dorlin {

// The features in the order written ("normal" gives none), and the list's
// key: the same settings written with other spacing or quotes give the same
// key. False, with nothing changed, for text that is neither.
bool read_feature_settings(const char* text, std::vector<font_feature>& features, std::string& key);

} // namespace dorlin
