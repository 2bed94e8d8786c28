// url() references.
#include "fuzz_text.hpp"
#include "syntax/url_reference.hpp"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dorlin::fuzz::fuzz_text text(data, size);
    std::string reference;
    const char* after = dorlin::read_url_reference(text.c_str(), reference);
    // What follows the reference lies inside the text.
    if (after && (after < text.c_str() || after > text.c_str() + std::strlen(text.c_str()))) __builtin_trap();
    return 0;
}
