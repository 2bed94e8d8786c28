// Runs the built dorlin-host with the built plug-in and collects what it
// printed and how it ended.
#pragma once

#include <string>

namespace dorlin::test {

struct host_run {
    int status = -1;
    std::string out, err;
};

// args is a shell-quoted argument string.
host_run run_host(const std::string& args);

} // namespace dorlin::test
