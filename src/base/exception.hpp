// The engine's one exception: the error that ends a document. The readers
// (path data included), the loader, the canvas and the filters raise it,
// and the front ends report it. It carries one printf-formatted message of
// at most 4096 bytes; a longer message is cut, never overflowed.
#pragma once

#include <exception>

namespace dorlin {

class document_error : public std::exception {
public:
    static constexpr int message_capacity = 4096; // bytes, terminating NUL included

    explicit document_error(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    const char* msg() const noexcept { return message_; }
    const char* what() const noexcept override { return message_; }

private:
    char message_[message_capacity];
};

} // namespace dorlin
