// The fuzzers hand each reader a NUL-terminated copy of the input, as the
// XML reader hands attribute values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dorlin::fuzz {

inline std::string text_of(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size).c_str();
}

} // namespace dorlin::fuzz
