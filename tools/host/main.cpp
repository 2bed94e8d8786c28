// dorlin-host: plays the 3D host for the dorlin texture plug-in. It loads the
// plug-in with dlopen as the host does, fills settings blocks from the
// variable table, calls the hooks and reports or writes what it sampled.
#include "verbs.hpp"

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

const char usage[] =
    "usage: dorlin-host [--plugin PATH] VERB [ARGS]\n"
    "\n"
    "Drives the dorlin texture plug-in as a 3D host does.\n"
    "\n"
    "Options:\n"
    "  --plugin PATH   load this plug-in instead of the installed one\n"
    "                  (default: ../lib/dorlin/dorlin.so next to this program)\n"
    "  --help          show this text\n"
    "\n"
    "Verbs:\n"
    "  panel           print the texture's settings panel: its name, the three\n"
    "                  extend types and, for each of the 12 variables, its name,\n"
    "                  widget kind, default, range and tip, all read from the\n"
    "                  loaded plug-in\n";

} // namespace

int main(int argc, char** argv)
{
    using namespace dorlin::host;
    std::string plugin_path = default_plugin_path();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--plugin") == 0) {
            if (i + 1 >= argc) {
                std::fputs("dorlin-host: --plugin needs a path\n", stderr);
                return 2;
            }
            plugin_path = argv[++i];
            continue;
        }
        args.emplace_back(argv[i]);
    }
    if (args.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    std::string verb = args.front();
    args.erase(args.begin());
    try {
        plugin_library plugin(plugin_path);
        if (verb == "panel") return run_panel(plugin, args);
        std::fprintf(stderr, "dorlin-host: unknown verb '%s' (see --help)\n", verb.c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dorlin-host: %s\n", e.what());
        return 1;
    }
}
