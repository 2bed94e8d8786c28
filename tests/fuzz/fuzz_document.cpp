// Whole documents: read, prepared, measured and walked in every pass. Any
// input either loads or fails with the engine's exception.
#include "document/document_root.hpp"
#include "render/bbox_canvas.hpp"
#include "syntax/exception.hpp"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The loader reads files; each process writes its own.
    static const std::string path = "/tmp/dorlin_fuzz_document_" + std::to_string(getpid()) + ".svg";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    try {
        dorlin::document_root root;
        root.load(path.c_str());
        dorlin::bbox_canvas measure;
        measure.set_path_storage(&root.paths());
        root.walk(measure);
    } catch (const svg::exception&) {
    } catch (const agg::svg::exception&) {
    }
    return 0;
}
