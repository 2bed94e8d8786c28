// Whole documents: read, prepared, measured and walked in every pass. Any
// input either loads or fails with the engine's exception.
#include "document/document_root.hpp"
#include "fuzz_file.hpp"
#include "compile/bbox_canvas.hpp"
#include "compile/document_compiler.hpp"
#include "base/exception.hpp"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const dorlin::fuzz::fuzz_file file("dorlin_fuzz_document", data, size);
    if (!file.written()) return 0;
    try {
        dorlin::document_root root;
        dorlin::load_document(root, file.path());
        dorlin::bbox_canvas measure;
        measure.set_path_storage(&root.paths());
        root.walk(measure);
    } catch (const dorlin::document_error&) {
    }
    return 0;
}
