// Transform lists, and transforms as CSS declares them.
#include "fuzz_text.hpp"
#include "base/exception.hpp"
#include "syntax/transform_reader.hpp"

// Reads one text both as a transform list and as a CSS transform; a document_error is caught only
// from the first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dorlin::fuzz::fuzz_text text(data, size);
    try {
        dorlin::parse_transfrom(text.c_str());
    } catch (const dorlin::document_error&) {
    }
    dorlin::box_transform css;
    // css is placed in a box only after a successful read.
    if (dorlin::read_css_transform(text.c_str(), dorlin::length_basis(), css)) css.in_box(200.0, 100.0);
    return 0;
}
