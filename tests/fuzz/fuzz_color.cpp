// Colour values.
#include "fuzz_text.hpp"
#include "syntax/color_reader.hpp"
#include "base/exception.hpp"

// Feeds arbitrary text to the colour parser; a document_error is an accepted outcome, any other
// exception escapes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dorlin::fuzz::fuzz_text text(data, size);
    try {
        dorlin::parse_color(text.c_str());
    } catch (const dorlin::document_error&) {
    }
    return 0;
}
