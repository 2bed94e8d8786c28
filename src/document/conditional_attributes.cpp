/*
 * Tests the condition attributes as plain text, keeping no state between calls. The host's
 * language is taken from the environment and turned into a tag by language_of;
 * system_language_passes compares it with the list's entries until one matches. Feature names are
 * split at white space and looked up in a fixed table, and extensions are refused without reading
 * the value.
 */
#include "document/conditional_attributes.hpp"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace dorlin {

namespace {

bool same_tag(const std::string& a, const std::string& b)
{
    // Equal sizes keep the index valid for both strings in the loop below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Whether `prefix` is `tag` or the start of it up to a subtag.
bool tag_prefix(const std::string& prefix, const std::string& tag)
{
    // An empty prefix would otherwise match everything, so an empty list or a stray comma as in
    // "fr,,de" passes nothing. The size check also keeps the substr and the index below in range.
    if (prefix.empty() || prefix.size() > tag.size()) return false;
    if (!same_tag(prefix, tag.substr(0, prefix.size()))) return false;
    // "en" matches "en-GB" because a hyphen follows it, but not "eng", where the next character is
    // "g".
    return prefix.size() == tag.size() || tag[prefix.size()] == '-';
}

// Text that is all white space leaves b equal to e and gives an empty string.
std::string trimmed(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The feature strings of what this system draws.
const char* const supported_features[] = {
    "http://www.w3.org/TR/SVG11/feature#SVG-static",
    "http://www.w3.org/TR/SVG11/feature#CoreAttribute",
    "http://www.w3.org/TR/SVG11/feature#Structure",
    "http://www.w3.org/TR/SVG11/feature#BasicStructure",
    "http://www.w3.org/TR/SVG11/feature#ContainerAttribute",
    "http://www.w3.org/TR/SVG11/feature#ConditionalProcessing",
    "http://www.w3.org/TR/SVG11/feature#Style",
    "http://www.w3.org/TR/SVG11/feature#ViewportAttribute",
    "http://www.w3.org/TR/SVG11/feature#Shape",
    "http://www.w3.org/TR/SVG11/feature#Text",
    "http://www.w3.org/TR/SVG11/feature#BasicText",
    "http://www.w3.org/TR/SVG11/feature#PaintAttribute",
    "http://www.w3.org/TR/SVG11/feature#BasicPaintAttribute",
    "http://www.w3.org/TR/SVG11/feature#OpacityAttribute",
    "http://www.w3.org/TR/SVG11/feature#GraphicsAttribute",
    "http://www.w3.org/TR/SVG11/feature#BasicGraphicsAttribute",
    "http://www.w3.org/TR/SVG11/feature#Gradient",
    "http://www.w3.org/TR/SVG11/feature#Pattern",
    "http://www.w3.org/TR/SVG11/feature#Clip",
    "http://www.w3.org/TR/SVG11/feature#BasicClip",
    "http://www.w3.org/TR/SVG11/feature#Mask",
    "http://www.w3.org/TR/SVG11/feature#BasicFilter",
    "http://www.w3.org/TR/SVG11/feature#XlinkAttribute",
};

// The match is exact, including case, unlike that of language tags.
bool supported(const std::string& feature)
{
    for (const char* f : supported_features)
        if (feature == f) return true;
    return false;
}

} // namespace

std::string language_of(const char* lang)
{
    // The null test comes first because getenv returns null for an unset variable.
    if (!lang || !*lang || std::strcmp(lang, "C") == 0 || std::strcmp(lang, "POSIX") == 0) return "en";
    std::string tag;
    // Stops at the encoding or modifier: "de_AT.UTF-8" and "de_AT@euro" both become "de-AT".
    for (const char* p = lang; *p && *p != '.' && *p != '@'; ++p) tag += *p == '_' ? '-' : *p;
    // "C.UTF-8" names no language either.
    if (tag.empty() || tag == "C" || tag == "POSIX") return "en";
    return tag;
}

std::string host_language() { return language_of(std::getenv("LANG")); }

// The value must not be null, as it is read at once.
bool system_language_passes(const char* value, const std::string& host)
{
    std::string item;
    for (const char* p = value;; ++p) {
        if (*p == ',' || *p == '\0') {
            const std::string tag = trimmed(item);
            // Both directions count: a host of "en-US" passes "en", and a host of "en" passes
            // "en-GB". Two different regions, "en-US" and "en-GB", don't match.
            if (tag_prefix(tag, host) || tag_prefix(host, tag)) return true;
            item.clear();
            // Tested only after the item is compared, so the last entry counts without a comma
            // after it.
            if (*p == '\0') return false;
        } else {
            item += *p;
        }
    }
}

bool required_features_pass(const char* value)
{
    // Stays false when the value holds no names, which makes an empty or blank list fail at the
    // end.
    bool any = false;
    std::string item;
    for (const char* p = value;; ++p) {
        // The terminator is handled like white space so that the last name is checked before the
        // result is returned.
        if (*p == '\0' || std::isspace(static_cast<unsigned char>(*p))) {
            // Runs of white space leave empty items, which are skipped rather than looked up.
            if (!item.empty()) {
                if (!supported(item)) return false;
                any = true;
                item.clear();
            }
            if (*p == '\0') return any;
        } else {
            item += *p;
        }
    }
}

bool required_extensions_pass(const char*) { return false; }

} // namespace dorlin
