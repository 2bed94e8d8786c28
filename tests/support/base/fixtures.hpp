// Where the tests' files are: the fixtures of tests/fixtures by folder, the
// bundled examples, and a guard that runs a test inside a folder.
#pragma once

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace dorlin::testing {

inline std::string fixture(const std::string& folder, const std::string& name)
{
    return std::string(DORLIN_FIXTURES) + "/" + folder + "/" + name;
}

inline std::string example(const std::string& name) { return std::string(DORLIN_EXAMPLES) + "/" + name; }

// Wrapper files name their documents relative to the working directory,
// so tests that load wrappers run inside the fixture folder.
class working_directory {
public:
    explicit working_directory(const std::string& path)
    {
        char* here = getcwd(nullptr, 0);
        saved_ = here ? here : ".";
        std::free(here);
        if (chdir(path.c_str()) != 0) saved_.clear();
    }
    ~working_directory()
    {
        if (!saved_.empty() && chdir(saved_.c_str()) != 0) {
        }
    }
    working_directory(const working_directory&) = delete;
    working_directory& operator=(const working_directory&) = delete;

private:
    std::string saved_;
};

} // namespace dorlin::testing
