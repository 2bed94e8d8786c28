// The face fontconfig gives for a family, as the engine's font matching
// asks for it, read apart from the engine.
#pragma once

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <string>

namespace dorlin::test {

// The file of the face fontconfig gives for a family.
inline std::string matched_face(const char* family)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = std::filesystem::path(reinterpret_cast<const char*>(path)).filename().string();
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

} // namespace dorlin::test
