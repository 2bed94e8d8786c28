// A folder of its own for one test, fuzz run or benchmark to write into,
// made under the temporary root it is given (the test framework's, or
// TMPDIR's) and removed with everything in it when it goes: two programs
// running at once never share a file, and nothing is left behind.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace dorlin::test {

class scratch_folder {
public:
    explicit scratch_folder(const std::string& root)
    {
        std::string pattern = (std::filesystem::path(root) / "dorlin_XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a folder under " + root);
        path_ = name.data();
    }
    // Under TMPDIR, or /tmp when it is not set: for programs without a test
    // framework of their own.
    scratch_folder() : scratch_folder(std::filesystem::temp_directory_path().string()) {}
    ~scratch_folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    const std::string& path() const { return path_; }
    // A path for `name` inside the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace dorlin::test
