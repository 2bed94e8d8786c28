// The engine's two exception classes. Each carries one printf-formatted
// message of at most 4096 bytes; a longer message is cut, never overflowed.
//
// Path-data syntax errors raise agg::svg::exception; every other reader,
// the loader, the canvas and the filters raise svg::exception. The front end
// reports both the same way.
#pragma once

#include <exception>

namespace dorlin {

class formatted_message {
public:
    static constexpr int capacity = 4096; // bytes, terminating NUL included

    formatted_message() { text_[0] = '\0'; }
    void format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void vformat(const char* fmt, __builtin_va_list args);
    const char* text() const noexcept { return text_; }

private:
    char text_[capacity];
};

} // namespace dorlin

namespace svg {

class exception : public std::exception {
public:
    explicit exception(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    const char* msg() const noexcept { return message_.text(); }
    const char* what() const noexcept override { return message_.text(); }

private:
    dorlin::formatted_message message_;
};

} // namespace svg

namespace agg::svg {

class exception : public std::exception {
public:
    explicit exception(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    const char* msg() const noexcept { return message_.text(); }
    const char* what() const noexcept override { return message_.text(); }

private:
    dorlin::formatted_message message_;
};

} // namespace agg::svg
