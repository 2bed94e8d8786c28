#include "base/regular_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorlin {

regular_file::regular_file(const char* path)
{
    // Without O_NONBLOCK, opening a pipe that has no writer would wait
    // here. For a regular file the flag changes nothing.
    int fd;
    do fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd == -1 && errno == EINTR);
    if (fd == -1) return;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !(file_ = ::fdopen(fd, "rb"))) ::close(fd);
}

regular_file::~regular_file()
{
    if (file_) std::fclose(file_);
}

} // namespace dorlin
