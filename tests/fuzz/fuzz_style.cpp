// Style attributes.
#include "fuzz_text.hpp"
#include "base/exception.hpp"
#include "syntax/style_reader.hpp"

// Parses the input as a style attribute and traps if the names and values handed to the callback
// add up to more bytes than the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dorlin::fuzz::fuzz_text text(data, size);
    dorlin::style_reader reader;
    std::size_t total = 0;
    try {
        reader.parse_style(text.c_str(), [&](const char* name, const char* value) {
            // strlen needs both strings terminated.
            total += std::strlen(name) + std::strlen(value);
        });
    } catch (const dorlin::document_error&) {
    }
    if (total > size) __builtin_trap(); // declarations never hold more than their text
    return 0;
}
