/*
 * Runs the host through the shell with each output stream redirected to its own file, waits for it
 * to end, then reads both files back beside the exit status.
 */
#include "host_run.hpp"

#include "support/base/scratch_folder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace dorlin::test {
namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

host_run run_host(const std::string& args)
{
    const scratch_folder folder(::testing::TempDir());
    const std::string base = folder.file("host");
    const std::string command = std::string("'") + DORLIN_HOST_PATH + "' --plugin '" + DORLIN_PLUGIN_PATH + "' " +
                                args + " >" + base + ".out 2>" + base + ".err";
    host_run r;
    int raw = std::system(command.c_str());
    // Anything but a normal exit gives -1, a value no real exit status (0 to 255) can equal.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(base + ".out");
    r.err = slurp(base + ".err");
    return r;
}

} // namespace dorlin::test
