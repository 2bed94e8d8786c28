#include "fonts/face_match.hpp"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <memory>

namespace dorlin {

namespace {

struct pattern_release {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using pattern_ptr = std::unique_ptr<FcPattern, pattern_release>;

// fontconfig keeps some state of its own for the life of the process and
// frees it only when told to finish, which a plug-in must not do to a host
// that may use it too. Kept loaded, the library keeps that state reachable
// when the plug-in is unloaded instead of leaving it behind.
void keep_fontconfig_loaded()
{
    Dl_info where{};
    if (!dladdr(reinterpret_cast<void*>(&FcInitLoadConfigAndFonts), &where) || !where.dli_fname) return;
    if (void* self = dlopen(where.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(self);
}

// The engine's own font configuration, read once and released when the
// plug-in is unloaded, so the process-wide one stays the host's.
class font_configuration {
public:
    font_configuration() : config_((keep_fontconfig_loaded(), FcInitLoadConfigAndFonts())) {}
    ~font_configuration()
    {
        if (config_) FcConfigDestroy(config_);
    }
    font_configuration(const font_configuration&) = delete;
    font_configuration& operator=(const font_configuration&) = delete;
    FcConfig* get() const { return config_; }

private:
    FcConfig* config_;
};

FcConfig* configuration()
{
    static font_configuration shared;
    return shared.get();
}

// Adds each family of a comma-separated list, without the quotes and the
// spaces around it, in order of preference.
void add_families(FcPattern* pattern, const char* list)
{
    std::string name;
    for (const char* p = list;; ++p) {
        if (*p && *p != ',') {
            name += *p;
            continue;
        }
        const auto first = name.find_first_not_of(" \t\n\r\"'");
        const auto last = name.find_last_not_of(" \t\n\r\"'");
        if (first != std::string::npos)
            FcPatternAddString(pattern, FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(name.substr(first, last - first + 1).c_str()));
        name.clear();
        if (!*p) break;
    }
}

face_file match_pattern(const char* family, bool italic, int weight, double stretch, FcCharSet* needed)
{
    face_file found;
    FcConfig* config = configuration();
    if (!config) return found;
    pattern_ptr wanted(FcPatternCreate());
    if (!wanted) return found;
    add_families(wanted.get(), family);
    if (needed) FcPatternAddCharSet(wanted.get(), FC_CHARSET, needed);
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(wanted.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // fontconfig's widths are the same percentages. The normal width is
    // left to fontconfig's own default, so text that names no width matches
    // exactly the faces it always did.
    if (stretch != 100.0) FcPatternAddInteger(wanted.get(), FC_WIDTH, int(stretch + 0.5));
    FcPatternAddBool(wanted.get(), FC_OUTLINE, FcTrue);
    FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result = FcResultNoMatch;
    pattern_ptr match(FcFontMatch(config, wanted.get(), &result));
    if (!match) return found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return found;
    found.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
    // A fallback must really have the character: fontconfig answers with
    // its best face even when none has it.
    FcCharSet* has = nullptr;
    if (needed && (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) != FcResultMatch || !has ||
                   !FcCharSetIsSubset(needed, has)))
        return face_file{};
    return found;
}

} // namespace

face_file match_face(const char* family, bool italic, int weight, double stretch)
{
    return match_pattern(family, italic, weight, stretch, nullptr);
}

face_file match_face_for(std::uint32_t code, const char* family, bool italic, int weight, double stretch)
{
    FcCharSet* needed = FcCharSetCreate();
    if (!needed) return face_file{};
    FcCharSetAddChar(needed, code);
    face_file found = match_pattern(family, italic, weight, stretch, needed);
    FcCharSetDestroy(needed);
    return found;
}

} // namespace dorlin
