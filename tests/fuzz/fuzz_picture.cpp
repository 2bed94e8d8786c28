// The picture decoders: PNG, JPEG and base64 payloads. Whatever the bytes,
// a decoder answers a picture or null, without leaking what it held when a
// damaged file made the library give up.
#include "pictures/picture_decoders.hpp"
#include "syntax/data_uri.hpp"

#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (auto p = dorlin::decode_png(data, size)) (void)p->level_count();
    if (auto p = dorlin::decode_jpeg(data, size)) (void)p->level_count();
    std::vector<std::uint8_t> bytes;
    if (dorlin::decode_base64(std::string_view(reinterpret_cast<const char*>(data), size), bytes))
        if (auto p = dorlin::decode_png(bytes.data(), bytes.size())) (void)p->level_count();
    return 0;
}
