// The fuzzers hand each reader the input up to its first NUL, terminated,
// as the XML reader hands attribute values. The copy is exactly as long as
// the text, so a read past the terminator lands outside the allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace dorlin::fuzz {

class fuzz_text {
public:
    fuzz_text(const std::uint8_t* data, std::size_t size)
    {
        const void* nul = std::memchr(data, 0, size);
        std::size_t length = nul ? std::size_t(static_cast<const std::uint8_t*>(nul) - data) : size;
        text_.assign(data, data + length);
        text_.push_back('\0');
        text_.shrink_to_fit();
    }

    const char* c_str() const { return text_.data(); }

private:
    std::vector<char> text_;
};

} // namespace dorlin::fuzz
