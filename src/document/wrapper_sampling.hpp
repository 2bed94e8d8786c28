// A wrapper's sampling settings: <tex:sampling anisotropy="N"/>, a child of
// the root of the wrapper a texture names, opts the texture into the
// anisotropic filter with at most N probes per sample. N is an integer from
// 1 to 64: other numbers are rounded down and clamped, text that is no
// number is 1, and of several such elements the last counts.
#pragma once

namespace dorlin {

constexpr int max_sampling_anisotropy = 64;

// An svg element (with or without a prefix) as the root makes a plain SVG
// file, whose sampling elements are not read.
bool is_svg_root(const char* name);
bool is_sampling_element(const char* name);

// The anisotropy of a sampling element's attributes (name, value pairs,
// null-terminated as the XML reader hands them).
int read_sampling_anisotropy(const char** attributes);

// One "anisotropy" value as the rule above reads it.
int sampling_anisotropy_of(const char* text);

} // namespace dorlin
