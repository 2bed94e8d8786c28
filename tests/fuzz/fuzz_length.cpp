// Lengths, numbers and comma lists.
#include "fuzz_text.hpp"
#include "base/exception.hpp"
#include "syntax/length.hpp"

// Feeds one text to the length, number, fraction, comma list and space stripping readers and
// ignores their results; only the three to_length calls may throw document_error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dorlin::fuzz::fuzz_text text(data, size);
    const char* s = text.c_str();
    try {
        dorlin::to_length(s);
    } catch (const dorlin::document_error&) {
    }
    try {
        bool relative = false;
        dorlin::to_length(s, &relative);
    } catch (const dorlin::document_error&) {
    }
    try {
        dorlin::to_length(s, dorlin::length_basis{}, dorlin::length_axis::other);
    } catch (const dorlin::document_error&) {
    }
    dorlin::to_number(s);
    dorlin::to_fraction(s);

    char item[8];
    // Ends only when next_item returns a pointer to the terminator, so a call that fails to
    // advance hangs the run.
    for (const char* p = s; *p;) p = dorlin::next_item(p, ',', item, sizeof item);
    char stripped[16];
    dorlin::strip_spaces(s, stripped, sizeof stripped);
    return 0;
}
