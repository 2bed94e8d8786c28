/*
 * Resolves a reference against the innermost open document's folder, then tries it as a raster
 * and, failing that, as a document, so that markup is read only when no raster came of it.
 */
#include "document/picture_loading.hpp"

#include "document/document_loader.hpp"
#include "pictures/picture_cache.hpp"
#include "pictures/picture_source.hpp"

#include <string>

namespace dorlin {

namespace {

bool is_open(const document_loader& loader, const std::string& file)
{
    // A document without a file matches nothing here, so two unnamed ones are not taken for the
    // same.
    for (const open_document* d = loader.open_documents(); d; d = d->outer)
        if (!d->file.empty() && d->file == file) return true;
    return false;
}

// The folder relative references of the innermost document lead to.
std::string base_folder(const document_loader& loader)
{
    const open_document* d = loader.open_documents();
    return d ? d->folder : std::string();
}

} // namespace

loaded_picture load_picture(const document_loader& loader, const char* reference)
{
    picture_cache& cache = loader.pictures();
    picture_source source;
    if (!find_picture_source(reference, base_folder(loader), cache, source)) return {};
    loaded_picture p;
    // A cached source skips decoding altogether, and its raster is copied from the source instead.
    if (source.cached || decode_raster(source, cache, p.raster)) {
        if (source.cached) p.raster = source.raster;
        return p;
    }
    if (!looks_like_markup(source.bytes)) return p;
    // A picture of a document being read would draw itself without end.
    if (is_open(loader, source.file)) return p;
    const document_picture_reader* reader = loader.document_pictures();
    if (reader && loader.nesting() < document_loader::max_nested_loads &&
        cache.documents < picture_cache::max_documents) {
        // Counted before the read and not given back if it fails: with 1023 counted this read goes
        // ahead, and the next is refused.
        ++cache.documents;
        p.document = reader->read(loader.open_documents(), source.name.c_str(), source.file.c_str(),
                                  source.folder.c_str(), source.bytes);
    }
    return p;
}

} // namespace dorlin
