// The loaders read files, so the document fuzzers write each input to a file
// in a folder of their own process (two workers never share one, and the
// folder goes when the process ends) and remove it after.
#pragma once

#include "../support/base/scratch_folder.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace dorlin::fuzz {

class fuzz_file {
public:
    // `stem` names the target; the file is <stem>.svg in the process's
    // folder under TMPDIR.
    fuzz_file(const char* stem, const std::uint8_t* data, std::size_t size)
        : path_(folder().file(std::string(stem) + ".svg"))
    {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        if (!f) return;
        written_ = std::fwrite(data, 1, size, f) == size;
        written_ = std::fclose(f) == 0 && written_;
    }
    ~fuzz_file() { std::remove(path_.c_str()); }
    fuzz_file(const fuzz_file&) = delete;
    fuzz_file& operator=(const fuzz_file&) = delete;

    bool written() const { return written_; }
    const char* path() const { return path_.c_str(); }

private:
    static const dorlin::test::scratch_folder& folder()
    {
        static const dorlin::test::scratch_folder f;
        return f;
    }

    std::string path_;
    bool written_ = false;
};

} // namespace dorlin::fuzz
