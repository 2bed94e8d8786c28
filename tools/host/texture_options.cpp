/*
 * Turns command-line words into texture settings and picture arguments, throwing usage_error for
 * text it can't accept. A verb's loop passes the argument list with its index, and a parser that
 * consumes a value moves the index onto it. The picture parser tries the texture options first,
 * then its own, and takes a word without a dash as the document. Whether document and output were
 * given can be checked only after the loop, since they may come in either order. Fitting the file
 * name into its fixed field follows parsing, as it can change the working directory.
 */
#include "texture_options.hpp"

#include "row_threads.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace dorlin::host {

const char texture_options_help[] =
    "  Texture settings (as in the panel; defaults are the panel's, with Enable on):\n"
    "    --interpol R      interpolation radius 0..4 (\"Interpol: \", default 1)\n"
    "    --fid F           fidelity -5..0 (\"Fid: \", default 0)\n"
    "    --lod D           default level, 0 = 256x256 .. 6 (\"Df.LoD: \", default 1)\n"
    "    --force-lod       always sample the default level (\"Force Df.LoD\")\n"
    "    --background RGB  background colour as RRGGBB hex (\"Bkgnd\", default 000000)\n"
    "    --alpha A         background alpha 0..1 (\"Alpha: \", default 1)\n"
    "    --mem-max MB      tile memory budget, 0 = no limit (\"Mem Max\", default 20)\n"
    "    --extend TYPE     extend, repeat or clip: how coordinates outside the\n"
    "                      texture square are read\n"
    "  Threads (render and scene):\n"
    "    --threads N       sample from N threads at once, as a renderer does\n"
    "                      (default: every core); the picture is the same for\n"
    "                      any N, but where a thin footprint meets the finest\n"
    "                      level cached so far (see the README)\n";

namespace {

// Far more than any machine's cores; a typo of a digit more stays an error.
constexpr int max_threads = 1024;

} // namespace

// Leaves i on the value, so the caller's own ++i goes on to the next option. The value is taken
// even when it begins with a dash, which lets "--fid -2" through.
const std::string& option_value(const std::vector<std::string>& args, std::size_t& i)
{
    if (i + 1 >= args.size()) throw usage_error(args[i] + " needs a value");
    return args[++i];
}

namespace {

template <class number> number number_value(const std::string& option, const std::string& text, const char* kind)
{
    number v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it can't use, so the end test is what rejects "12x",
    // or "1e3" as a whole number. Leading spaces and a plus sign fail too, and a value too large
    // for the type sets ec.
    if (ec != std::errc() || end != text.data() + text.size())
        throw usage_error(option + ": not " + kind + ": '" + text + "'");
    return v;
}

} // namespace

int int_value(const std::string& option, const std::string& text)
{
    return number_value<int>(option, text, "a whole number");
}

double double_value(const std::string& option, const std::string& text)
{
    return number_value<double>(option, text, "a number");
}

void vector_value(const std::string& option, const std::string& text, float out[2])
{
    // Splits at the first comma; a second one stays in the Y part and is refused there as not a
    // number.
    auto comma = text.find(',');
    if (comma == std::string::npos) throw usage_error(option + ": expected X,Y: '" + text + "'");
    out[0] = float(double_value(option, text.substr(0, comma)));
    out[1] = float(double_value(option, text.substr(comma + 1)));
}

namespace {

void set_background(plugin_settings& s, const std::string& option, std::string text)
{
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    unsigned v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    // The length test keeps short forms out: "fff" would otherwise parse as 000fff. Six digits
    // fill exactly 24 bits, so "ff8000" gives 255, 128, 0 below.
    if (text.size() != 6 || ec != std::errc() || end != text.data() + text.size())
        throw usage_error(option + ": expected a colour RRGGBB: '" + text + "'");
    s.background[0] = uint8_t(v >> 16);
    s.background[1] = uint8_t(v >> 8);
    s.background[2] = uint8_t(v);
}

int extend_value(const std::string& option, const std::string& text)
{
    if (text == "extend") return extend_extend;
    if (text == "repeat") return extend_repeat;
    if (text == "clip") return extend_clip;
    throw usage_error(option + ": expected extend, repeat or clip: '" + text + "'");
}

} // namespace

// On false neither i nor o has changed, so the caller can try the same word as something else. An
// option given twice keeps its last value.
bool parse_texture_option(const std::vector<std::string>& args, std::size_t& i, texture_options& o)
{
    // Bound to the element, not to the index, so it still names the option after option_value has
    // moved i.
    const std::string& a = args[i];
    plugin_settings& s = o.settings;
    if (a == "--interpol") s.interpolation = int_value(a, option_value(args, i));
    else if (a == "--fid") s.fidelity = float(double_value(a, option_value(args, i)));
    else if (a == "--lod") s.default_level = int_value(a, option_value(args, i));
    else if (a == "--force-lod") s.force_default_level = 1;
    else if (a == "--background") set_background(s, a, option_value(args, i));
    else if (a == "--alpha") s.alpha = float(double_value(a, option_value(args, i)));
    else if (a == "--mem-max") s.memory_max = int_value(a, option_value(args, i));
    else if (a == "--extend") o.type = extend_value(a, option_value(args, i));
    else return false;
    return true;
}

void parse_picture_argument(const char* verb, const std::vector<std::string>& args, std::size_t& i,
                            picture_arguments& p)
{
    const std::string& a = args[i];
    if (parse_texture_option(args, i, p.texture)) return;
    if (a == "-o" || a == "--output") p.output = option_value(args, i);
    else if (a == "--threads") {
        p.threads = int_value(a, option_value(args, i));
        if (p.threads < 1 || p.threads > max_threads) throw usage_error("--threads: 1 to 1024 threads");
    }
    else if (!a.empty() && a[0] == '-') throw usage_error(std::string(verb) + ": unknown option " + a);
    else if (p.have_file) throw usage_error(std::string(verb) + ": one document only");
    else {
        p.file = a;
        p.have_file = true;
    }
}

void check_picture_arguments(const char* verb, const picture_arguments& p)
{
    if (!p.have_file) throw usage_error(std::string(verb) + ": no document given");
    if (p.output.empty()) throw usage_error(std::string(verb) + ": no output file given (-o OUT.png)");
}

// The parser refuses --threads below 1, so a count of 0 or less can't come from the option and
// stands for every core.
int picture_threads(const picture_arguments& p) { return p.threads > 0 ? p.threads : every_core(); }

// Tries the path as given, then relative to the working directory, then the bare file name after
// entering its folder. Each step runs only if the name is still too long.
void set_file_name(plugin_settings& s, const std::string& path)
{
    namespace fs = std::filesystem;
    std::string name = path;
    // A name as long as the field is already too long, because the terminating zero needs the last
    // byte.
    if (name.size() >= plugin_file_name_size) {
        std::error_code ec;
        // From /work, a long /work/maps/a becomes maps/a. An error here isn't fatal: the name
        // stays as given and the next step deals with it.
        fs::path relative = fs::relative(fs::absolute(path, ec), fs::current_path(ec), ec);
        if (!ec && !relative.empty()) name = relative.string();
    }
    if (name.size() >= plugin_file_name_size) {
        fs::path p = fs::absolute(path);
        // This moves the whole process, so a relative path used afterwards resolves against the
        // document's folder.
        if (::chdir(p.parent_path().c_str()) != 0)
            throw usage_error("cannot enter the folder of " + path + ": " + std::strerror(errno));
        name = p.filename().string();
    }
    if (name.size() >= plugin_file_name_size)
        throw usage_error("the file name field holds at most 63 characters: " + path);
    // Clearing the whole field first removes the rest of a longer earlier name and supplies the
    // terminating zero that memcpy doesn't write.
    std::memset(s.file_name, 0, sizeof s.file_name);
    std::memcpy(s.file_name, name.data(), name.size());
}

} // namespace dorlin::host
