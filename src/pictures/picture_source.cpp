#include "pictures/picture_source.hpp"

#include "base/file_paths.hpp"
#include "pictures/picture_cache.hpp"
#include "pictures/picture_decoders.hpp"
#include "base/regular_file.hpp"
#include "syntax/data_uri.hpp"

#include <zlib.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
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

// Bytes compressed by gzip, as .svgz documents are, replaced by what they
// hold; false when they don't inflate whole within the size bound. Bytes
// of any other kind stay as they are.
bool inflate_gzip(std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 2 || bytes[0] != 0x1f || bytes[1] != 0x8b) return true;
    z_stream stream{};
    // 16 over the window bits: a gzip header and trailer around the data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw std::bad_alloc();
    struct ender {
        z_stream& s;
        ~ender() { inflateEnd(&s); }
    } end{stream};
    std::vector<std::uint8_t> inflated;
    std::uint8_t chunk[16384];
    stream.next_in = bytes.data();
    stream.avail_in = uInt(bytes.size());
    for (;;) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_MEM_ERROR) throw std::bad_alloc();
        if (status != Z_OK && status != Z_STREAM_END) return false;
        const std::size_t got = sizeof chunk - stream.avail_out;
        if (inflated.size() + got > max_file_bytes) return false;
        inflated.insert(inflated.end(), chunk, chunk + got);
        if (status == Z_STREAM_END) break;
        if (stream.avail_in == 0 && got == 0) return false; // cut short
    }
    bytes = std::move(inflated);
    return true;
}

} // namespace

bool looks_like_markup(const std::vector<std::uint8_t>& bytes)
{
    std::size_t i = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) i = 3; // UTF-8 mark
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\n' || bytes[i] == '\r')) ++i;
    return i < bytes.size() && bytes[i] == '<';
}

bool find_picture_source(std::string_view reference, const std::string& base_folder, const picture_cache& cache,
                         picture_source& source)
{
    const std::string_view text = trimmed(reference);
    if (text.empty()) return false;
    if (is_data_uri(text)) {
        source.key = std::string(text);
        if (auto found = cache.rasters.find(source.key); found != cache.rasters.end()) {
            source.cached = true;
            source.raster = found->second;
            return true;
        }
        data_uri data;
        if (!read_data_uri(text, data)) return false;
        source.bytes = std::move(data.bytes);
        if (!inflate_gzip(source.bytes)) return false;
        source.name = "data:";
        source.folder = base_folder;
        return true;
    }
    std::string path;
    const std::string scheme = scheme_of(text);
    if (scheme == "file") {
        // file:///a/b and file:/a/b name /a/b; a host part names nothing
        // this engine reads.
        std::string_view rest = text.substr(5);
        if (rest.substr(0, 2) == "//") {
            rest.remove_prefix(2);
            if (rest.empty() || rest[0] != '/') return false;
        }
        // A URL writes a space and other bytes of a name as "%20" and so on.
        std::vector<std::uint8_t> name;
        if (!decode_percents(rest, name)) return false;
        path.assign(name.begin(), name.end());
        if (path.find('\0') != std::string::npos) return false; // no file has that name
    } else if (!scheme.empty()) {
        return false; // never fetched
    } else {
        path = text;
    }
    if (path.empty()) return false;
    if (path[0] != '/') path = base_folder + path;

    source.file = resolved_path(path);
    source.key = source.file;
    if (auto found = cache.rasters.find(source.file); found != cache.rasters.end()) {
        source.cached = true;
        source.raster = found->second;
        return true;
    }
    if (!read_file(path, source.bytes) || !inflate_gzip(source.bytes)) return false;
    source.name = path;
    source.folder = folder_of(path);
    return true;
}

bool decode_raster(const picture_source& source, picture_cache& cache, std::shared_ptr<const raster_picture>& raster)
{
    const std::vector<std::uint8_t>& bytes = source.bytes;
    const std::uint64_t most = cache.pixels_left();
    if (looks_like_png(bytes.data(), bytes.size())) raster = decode_png(bytes.data(), bytes.size(), most);
    else if (looks_like_jpeg(bytes.data(), bytes.size())) raster = decode_jpeg(bytes.data(), bytes.size(), most);
    else if (looks_like_gif(bytes.data(), bytes.size())) raster = decode_gif(bytes.data(), bytes.size(), most);
    else return false;
    if (raster) cache.pixels += std::uint64_t(raster->width()) * raster->height();
    cache.rasters.emplace(source.key, raster);
    return true;
}

} // namespace dorlin
