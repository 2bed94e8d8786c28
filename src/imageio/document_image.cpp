#include "imageio/document_image.hpp"

#include "base/exception.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorlin::imageio {
namespace {

// The image keeps a file name of at most image::file_name_size - 1
// characters, which many a texture path is longer than. Such a file is
// opened here and read through the name of the open file, which is short;
// the files a wrapper reads are named relative to the working folder either
// way, so they are found as before.
class loadable_name {
public:
    explicit loadable_name(const std::string& path)
    {
        if (path.size() < std::size_t(image::file_name_size)) {
            std::snprintf(name_, sizeof name_, "%s", path.c_str());
            return;
        }
        // As the loader does: refuse what is no regular file before reading,
        // and never wait on a pipe without a writer.
        do fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        while (fd_ == -1 && errno == EINTR);
        struct stat info;
        if (fd_ == -1 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
            if (fd_ != -1) ::close(fd_);
            throw svg::exception("Couldn't open file %s", path.c_str());
        }
        std::snprintf(name_, sizeof name_, "/proc/self/fd/%d", fd_);
    }
    ~loadable_name()
    {
        if (fd_ != -1) ::close(fd_);
    }
    loadable_name(const loadable_name&) = delete;
    loadable_name& operator=(const loadable_name&) = delete;

    const char* c_str() const { return name_; }

private:
    int fd_ = -1;
    char name_[image::file_name_size] = {};
};

plugin_settings reader_settings(const char* file_name)
{
    plugin_settings s;
    std::memset(&s, 0, sizeof s);
    s.interpolation = 1;
    s.default_level = 1;
    s.memory_max = 20;
    s.enable = 1;
    s.alpha = 0.0f; // the background, black, fully transparent
    std::snprintf(s.file_name, sizeof s.file_name, "%s", file_name);
    return s;
}

} // namespace

std::unique_ptr<image> open_document_image(const std::string& path)
{
    const loadable_name name(path);
    return std::make_unique<image>(reader_settings(name.c_str()));
}

} // namespace dorlin::imageio
