#include "text/face_match.hpp"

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

} // namespace

face_file match_face(const char* family, bool italic, int weight)
{
    face_file found;
    FcConfig* config = configuration();
    if (!config) return found;
    pattern_ptr wanted(FcPatternCreate());
    if (!wanted) return found;
    if (family[0]) FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(wanted.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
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
    return found;
}

} // namespace dorlin
