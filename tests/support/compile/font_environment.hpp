// What the text a test draws depends on besides the engine: the versions of
// the font, shaping and bidirectional libraries the layout uses and the font
// files themselves, each file by name, size and hash. A record of pixels
// keeps this beside them, so that a mismatch on another machine can say that
// the machine differs, and how.
#pragma once

#include "support/fonts/matched_face.hpp"

#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dorlin::test {

inline std::string file_digest(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::uint64_t hash = 0xcbf29ce484222325u; // 64-bit FNV-1a
    std::uint64_t size = 0;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) hash = (hash ^ std::uint8_t(buffer[i])) * 0x100000001b3u;
        size += std::uint64_t(in.gcount());
    }
    char text[64];
    std::snprintf(text, sizeof text, "%" PRIu64 " %016" PRIx64, size, hash);
    return text;
}

// One line per library, per font file that fontconfig offers and per
// generic family's face, sorted.
inline std::vector<std::string> font_environment()
{
    std::vector<std::string> lines;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) {
        FT_Int major = 0, minor = 0, patch = 0;
        FT_Library_Version(library, &major, &minor, &patch);
        FT_Done_FreeType(library);
        lines.push_back("library freetype " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch));
    }
    lines.push_back(std::string("library harfbuzz ") + hb_version_string());
    const int fc = FcGetVersion();
    lines.push_back("library fontconfig " + std::to_string(fc / 10000) + "." + std::to_string(fc / 100 % 100) + "." +
                    std::to_string(fc % 100));
    std::string fribidi = fribidi_version_info;
    fribidi = fribidi.substr(0, fribidi.find('\n'));
    lines.push_back("library " + fribidi);

    if (FcInit()) {
        if (FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem)) {
            for (int i = 0; i < fonts->nfont; ++i) {
                FcChar8* path = nullptr;
                if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) != FcResultMatch) continue;
                const std::string file = reinterpret_cast<const char*>(path);
                lines.push_back("font " + std::filesystem::path(file).filename().string() + " " + file_digest(file));
            }
        }
    }
    for (const char* family : {"serif", "sans-serif", "monospace", "a family no face has"})
        lines.push_back(std::string("family '") + family + "' " + matched_face(family));
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// The lines only one side has, as "recorded: ..." and "here: ...", joined
// by "; ", empty when both agree.
inline std::string environment_difference(const std::vector<std::string>& recorded, const std::vector<std::string>& here)
{
    std::vector<std::string> only_recorded, only_here;
    std::set_difference(recorded.begin(), recorded.end(), here.begin(), here.end(), std::back_inserter(only_recorded));
    std::set_difference(here.begin(), here.end(), recorded.begin(), recorded.end(), std::back_inserter(only_here));
    std::string out;
    for (const std::string& l : only_recorded) out += (out.empty() ? "" : "; ") + ("recorded: " + l);
    for (const std::string& l : only_here) out += (out.empty() ? "" : "; ") + ("here: " + l);
    return out;
}

} // namespace dorlin::test
