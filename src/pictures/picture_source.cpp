#include "pictures/picture_source.hpp"

#include "document/document_loader.hpp"
#include "base/file_paths.hpp"
#include "pictures/picture_cache.hpp"
#include "pictures/picture_decoders.hpp"
#include "base/regular_file.hpp"
#include "syntax/data_uri.hpp"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace dorlin {

namespace {

// Files larger than this are not read as pictures: no picture within the
// pixel bound needs more.
constexpr std::size_t max_file_bytes = std::size_t(1) << 28;

std::string_view trimmed(std::string_view s)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// The scheme of a URL ("http", "file", ...), empty for a plain path. A
// scheme is a letter and then letters, digits, '+', '-' or '.', up to a
// colon that comes before any slash.
std::string scheme_of(std::string_view text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return {};
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':') {
            std::string s(text.substr(0, i));
            for (char& l : s) l = char(std::tolower(static_cast<unsigned char>(l)));
            return s;
        }
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return {};
    }
    return {};
}

// Whether the bytes are markup: a document rather than a raster format.
bool looks_like_markup(const std::vector<std::uint8_t>& bytes)
{
    std::size_t i = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) i = 3; // UTF-8 mark
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\n' || bytes[i] == '\r')) ++i;
    return i < bytes.size() && bytes[i] == '<';
}

bool read_file(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    regular_file file(path.c_str());
    if (!file.is_open()) return false;
    char chunk[4096];
    for (;;) {
        const std::size_t got = file.read(chunk, sizeof chunk);
        if (bytes.size() + got > max_file_bytes) return false;
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk) return true;
    }
}

bool is_open(const document_loader& loader, const std::string& file)
{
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

// `key` names the bytes' source in the cache of raster pictures.
loaded_picture picture_of(const document_loader& loader, const std::vector<std::uint8_t>& bytes, const char* name,
                          const std::string& file, const std::string& folder, const std::string& key)
{
    loaded_picture p;
    const bool png = looks_like_png(bytes.data(), bytes.size()), jpeg = looks_like_jpeg(bytes.data(), bytes.size());
    if (png || jpeg) {
        picture_cache& cache = loader.pictures();
        const std::uint64_t most = cache.pixels_left();
        p.raster = png ? decode_png(bytes.data(), bytes.size(), most) : decode_jpeg(bytes.data(), bytes.size(), most);
        if (p.raster) cache.pixels += std::uint64_t(p.raster->width()) * p.raster->height();
        cache.rasters.emplace(key, p.raster);
    } else if (looks_like_markup(bytes) && loader.nesting() < document_loader::max_nested_loads &&
               loader.pictures().documents < picture_cache::max_documents) {
        ++loader.pictures().documents;
        p.document = picture_document::read(loader.open_documents(), name, file.c_str(), folder.c_str(), bytes);
    }
    return p;
}

} // namespace

loaded_picture load_picture(const document_loader& loader, const char* reference)
{
    const std::string_view text = trimmed(reference);
    if (text.empty()) return {};
    picture_cache& cache = loader.pictures();
    if (is_data_uri(text)) {
        const std::string key(text);
        if (auto found = cache.rasters.find(key); found != cache.rasters.end()) return {found->second, nullptr};
        data_uri data;
        if (!read_data_uri(text, data)) return {};
        return picture_of(loader, data.bytes, "data:", std::string(), base_folder(loader), key);
    }
    std::string path;
    const std::string scheme = scheme_of(text);
    if (scheme == "file") {
        // file:///a/b and file:/a/b name /a/b; a host part names nothing
        // this engine reads.
        std::string_view rest = text.substr(5);
        if (rest.substr(0, 2) == "//") {
            rest.remove_prefix(2);
            if (rest.empty() || rest[0] != '/') return {};
        }
        // A URL writes a space and other bytes of a name as "%20" and so on.
        std::vector<std::uint8_t> name;
        if (!decode_percents(rest, name)) return {};
        path.assign(name.begin(), name.end());
        if (path.find('\0') != std::string::npos) return {}; // no file has that name
    } else if (!scheme.empty()) {
        return {}; // never fetched
    } else {
        path = text;
    }
    if (path.empty()) return {};
    if (path[0] != '/') path = base_folder(loader) + path;

    const std::string file = resolved_path(path);
    if (auto found = cache.rasters.find(file); found != cache.rasters.end()) return {found->second, nullptr};
    std::vector<std::uint8_t> bytes;
    if (!read_file(path, bytes)) return {};
    // A picture of a document being read would draw itself without end.
    if (looks_like_markup(bytes) && is_open(loader, file)) return {};
    return picture_of(loader, bytes, path.c_str(), file, folder_of(path), file);
}

} // namespace dorlin
