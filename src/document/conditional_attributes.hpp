// The conditional attributes an element may carry: systemLanguage,
// requiredFeatures and requiredExtensions. An element whose conditions
// don't all pass is not drawn, and a switch draws only its first child
// whose conditions pass.
#pragma once

#include <string>

namespace dorlin {

// The host's language as a tag ("en-US" for LANG=en_US.UTF-8); "en" when
// LANG is unset, empty, C or POSIX, which name no language of their own.
std::string host_language();
std::string language_of(const char* lang_variable);

// A comma-separated list of language tags passes when one of them is the
// host's language, or one is a primary tag of the other ("en" and
// "en-GB"); an empty list passes nothing.
bool system_language_passes(const char* value, const std::string& host);
// Every feature string names one this system draws; an empty list fails.
bool required_features_pass(const char* value);
// No extension is supported, so only ever false: an empty list names no
// supported extension either.
bool required_extensions_pass(const char* value);

} // namespace dorlin
