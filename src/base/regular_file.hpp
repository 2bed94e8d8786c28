// A file opened for reading only when it is a regular file. Named pipes,
// devices and folders are refused before anything is read from them: a
// pipe opened for reading waits for a writer, which would hang the host,
// and a folder or a device holds nothing a document could be. The check is
// made on the opened file itself, so the path can't be swapped in between.
#pragma once

#include <cstddef>
#include <cstdio>

namespace dorlin {

class regular_file {
public:
    explicit regular_file(const char* path);
    ~regular_file();
    regular_file(const regular_file&) = delete;
    regular_file& operator=(const regular_file&) = delete;

    // False when the path names no regular file that could be opened.
    bool is_open() const { return file_ != nullptr; }

    // Up to `size` bytes; fewer only at the end of the file or on an error.
    std::size_t read(char* buffer, std::size_t size) { return std::fread(buffer, 1, size, file_); }

private:
    std::FILE* file_ = nullptr;
};

} // namespace dorlin
