#include "document/elements/text/text_length.hpp"

#include "base/exception.hpp"
#include "document/loader_services.hpp"
#include "syntax/length.hpp"

#include <cstring>

namespace dorlin {

bool read_text_length(loader_services& loader, const element& e, const char* name, const char* value,
                      text_length& fit)
{
    if (std::strcmp(name, "lengthAdjust") == 0) {
        if (std::strcmp(value, "spacing") == 0) fit.glyphs = false;
        else if (std::strcmp(value, "spacingAndGlyphs") == 0) fit.glyphs = true;
        return true;
    }
    if (std::strcmp(name, "textLength") != 0) return false;
    fit.length = 0.0;
    try {
        const double length = to_length(value, loader.length_basis_for(e), length_axis::horizontal);
        if (length > 0.0) fit.length = length;
    } catch (const document_error&) {
        // Not a length: the element has none.
    }
    return true;
}

} // namespace dorlin
