/*
 * Cuts folders from the path text alone, but resolves links through the file system.
 */
#include "base/file_paths.hpp"

#include <stdlib.h>

#include <cstdlib>
#include <memory>

namespace dorlin {

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // "a/b.svg" gives "a/", and "/b" gives "/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string resolved_path(const std::string& path)
{
    // Given a null buffer, realpath allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

} // namespace dorlin
