// dorlin-host: plays the 3D host for the dorlin texture plug-in. It loads the
// plug-in with dlopen as the host does, fills settings blocks from the
// variable table, calls the hooks and reports or writes what it sampled.
#include "texture_options.hpp"
#include "verbs.hpp"

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// Handed to printf and fprintf as the format string itself. Its one %s takes texture_options_help,
// so both calls in main have to pass that argument, and a literal percent sign added to this text
// must be written as %%.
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
    "                  loaded plug-in\n"
    "\n"
    "  render FILE -o OUT.png [--level L | --size N] [--threads N]\n"
    "                  [texture settings]\n"
    "                  sample the centre of every pixel of the texture square\n"
    "                  through the sample hook and write a PNG (straight alpha).\n"
    "                  Without --size the picture is the default level itself\n"
    "                  (2^(Df.LoD+8) pixels square), read without a footprint;\n"
    "                  --level L (8..14) sets Df.LoD to L-8. --size N writes N x N\n"
    "                  pixels, each sample carrying one pixel's footprint, and\n"
    "                  the plug-in picks the level. Shows a progress bar when\n"
    "                  standard error is a terminal; ends with one line: time,\n"
    "                  samples per second, the threads that sampled, \"Used:\"\n"
    "                  megabytes, tiles rendered and tiles holding pixels\n"
    "\n"
    "  sample FILE X Y [--dxt X,Y --dyt X,Y] [texture settings]\n"
    "                  one query at texture coordinate (X, Y), -1..1 across the\n"
    "                  square; prints the eight floats of the result array\n"
    "                  (intensity, red, green, blue, alpha, dx, dy, 0) in their\n"
    "                  exact decimal values and the hook's return value, on one\n"
    "                  line. Without --dxt/--dyt the query has no footprint\n"
    "\n"
    "  scene FILE -o OUT.png [scene options] [--threads N] [texture settings]\n"
    "                  render a perspective view of a ground plane covered by\n"
    "                  the texture in Repeat mode; every sub-sample passes the\n"
    "                  footprint from its screen-space derivatives, so near\n"
    "                  pixels read fine levels and far pixels coarse ones; a\n"
    "                  wrapper with <tex:sampling anisotropy=\"N\"/> samples\n"
    "                  through the anisotropic filter. Ends with the same line\n"
    "                  as render\n"
    "    --width W, --height H   picture size (default 960 x 540)\n"
    "    --oversample K          K x K sub-samples per pixel (default 3)\n"
    "    --period P              world units per copy of the texture (default 4;\n"
    "                            the eye is 1.6 units above the plane)\n"
    "    --pitch DEG, --yaw DEG  camera tilt down (default 22) and turn (30)\n"
    "    --zoom-into X,Y         instead of the plane, a camera facing the\n"
    "                            square dives into the point (X, Y), -1..1:\n"
    "                            the first frame's larger side spans the whole\n"
    "                            square, the last frame's pixels are level-24\n"
    "                            pixels. One sample per pixel centre with that\n"
    "                            pixel's footprint (--oversample, --period,\n"
    "                            --pitch and --yaw don't apply). Writes one PNG\n"
    "                            per frame, OUT-000.png, OUT-001.png, ..., and\n"
    "                            a line per frame: the level its footprint\n"
    "                            reads, tiles rendered, \"Used:\" and the file\n"
    "    --frames N              frames of the dive, 2 to 10000\n"
    "\n"
    "%s"
    "\n"
    "Console lines printed by the plug-in appear as it prints them.\n"
    "Exit status: 0 done, 1 failed or the plug-in switched the texture off,\n"
    "2 bad command line.\n";

} // namespace

// Splits the command line into what main handles itself and what goes to the verb, then loads the
// plug-in and turns the outcome into the exit status: a verb's own return value, or 2 or 1
// depending on which exception reaches the handlers below.
int main(int argc, char** argv)
{
    using namespace dorlin::host;
    std::string plugin_path = default_plugin_path();
    std::vector<std::string> args;
    // The scan covers the whole line, not just the part before the verb: "render a.xml --plugin
    // p.so -o out.png" leaves render, a.xml, -o and out.png in args. A verb therefore never
    // receives --plugin, --help or -h.
    for (int i = 1; i < argc; ++i) {
        // Answered before the plug-in is loaded, so the help text needs no working plug-in.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf(usage, texture_options_help);
            return 0;
        }
        if (std::strcmp(argv[i], "--plugin") == 0) {
            // Without this check a trailing --plugin would assign argv[argc], a null pointer, to a
            // std::string.
            if (i + 1 >= argc) {
                std::fputs("dorlin-host: --plugin needs a path\n", stderr);
                return 2;
            }
            // The increment consumes the path so that the loop doesn't also take it for an
            // argument. The path is taken unexamined, so "--plugin --help" names a file called
            // --help. When the option is repeated, the last path wins.
            plugin_path = argv[++i];
            continue;
        }
        args.emplace_back(argv[i]);
    }
    // A missing verb is a bad command line: same text as --help, but on standard error and with
    // status 2.
    if (args.empty()) {
        std::fprintf(stderr, usage, texture_options_help);
        return 2;
    }
    // Copied before the erase, which shifts or destroys the element front() refers to. Afterwards
    // args[0] is the verb's first own argument, which is where parsers such as render's start.
    std::string verb = args.front();
    args.erase(args.begin());
    try {
        // Constructed inside the try so that a failed load is reported as status 1. It outlives
        // the verb's call, which run_render relies on: its host_texture keeps a reference to the
        // plug-in and calls the hook once more when destroyed.
        plugin_library plugin(plugin_path);
        if (verb == "panel") return run_panel(plugin, args);
        if (verb == "render") return run_render(plugin, args);
        if (verb == "sample") return run_sample(plugin, args);
        if (verb == "scene") return run_scene(plugin, args);
        // Reached only once the plug-in has loaded; if loading fails, that error is reported
        // instead, with status 1.
        std::fprintf(stderr, "dorlin-host: unknown verb '%s' (see --help)\n", verb.c_str());
        return 2;
    } catch (const usage_error& e) {
        // Handlers are tried in order, so this one must stay ahead of the general one for bad
        // arguments to give 2. For example, "render --level 7" falls below the lowest level, 8,
        // and ends here.
        std::fprintf(stderr, "dorlin-host: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        // Failures at run time, such as a plug-in that can't be loaded or a PNG that can't be
        // written.
        std::fprintf(stderr, "dorlin-host: %s\n", e.what());
        return 1;
    }
}
