// Path data and point lists.
#include "fuzz_text.hpp"
#include "base/exception.hpp"
#include "syntax/path_reader.hpp"

namespace {

// Walks every stored vertex, so a vertex written out of place shows.
void walk(dorlin::path_storage& storage)
{
    double x, y;
    for (unsigned i = 0; i < storage.total_vertices(); ++i) storage.vertex(i, &x, &y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dorlin::fuzz::fuzz_text text(data, size);
    dorlin::path_storage storage;
    dorlin::path_tokenizer tokenizer;
    try {
        dorlin::parse_d(tokenizer, storage, text.c_str());
    } catch (const dorlin::document_error&) {
    }
    for (bool close : {false, true}) {
        try {
            dorlin::parse_points(tokenizer, storage, text.c_str(), close);
        } catch (const dorlin::document_error&) {
        }
    }
    walk(storage);
    return 0;
}
