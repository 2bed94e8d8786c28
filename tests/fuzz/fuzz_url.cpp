// url() references, alone and among the functions of a filter list.
#include "fuzz_text.hpp"
#include "syntax/filter_function_reader.hpp"
#include "syntax/url_reference.hpp"

#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dorlin::fuzz::fuzz_text text(data, size);
    std::string reference;
    const char* after = dorlin::read_url_reference(text.c_str(), reference);
    // What follows the reference lies inside the text.
    if (after && (after < text.c_str() || after > text.c_str() + std::strlen(text.c_str()))) __builtin_trap();
    // A list that reads holds one entry at least and no more than its bound.
    std::vector<dorlin::filter_function> list;
    if (dorlin::read_filter_list(text.c_str(), dorlin::length_basis(), list) &&
        (list.empty() || list.size() > dorlin::max_filter_entries))
        __builtin_trap();
    return 0;
}
