// Transform lists.
#include "fuzz_text.hpp"
#include "base/exception.hpp"
#include "syntax/transform_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dorlin::fuzz::fuzz_text text(data, size);
    try {
        dorlin::parse_transfrom(text.c_str());
    } catch (const dorlin::document_error&) {
    }
    return 0;
}
