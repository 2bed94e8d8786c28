/*
 * Reads the two attributes that fit text to a length into a text_length. The result says only
 * whether the name was one of the two, so a bad value still counts as taken and the caller tries
 * no other reader.
 */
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
    // Clearing both first means a repeated attribute with a zero, negative or unreadable value
    // removes the length an earlier one set.
    fit.length = fit.down_column = 0.0;
    try {
        const length_basis basis = loader.length_basis_for(e);
        const double across = to_length(value, basis, length_axis::horizontal);
        const double down = to_length(value, basis, length_axis::vertical);
        if (across > 0.0 && down > 0.0) {
            fit.length = across;
            fit.down_column = down;
        }
    } catch (const document_error&) {
        // Not a length: the element has none.
    }
    return true;
}

} // namespace dorlin
