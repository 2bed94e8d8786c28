// Options that every sampling verb shares: they fill the texture's settings
// block the way a user fills the panel, plus the extend type of the samples.
#pragma once

#include "plugin/host_interface.hpp"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace dorlin::host {

// A command line the verb cannot use; main answers it with exit status 2.
struct usage_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The extend type as the host passes it to the sample hook.
enum extend_type { extend_extend = 0, extend_repeat = 1, extend_clip = 2 };

struct texture_options {
    plugin_settings settings{};
    int type = extend_extend;
};

// Consumes the shared option at args[i] (and its value), advancing i past
// it; returns false, leaving i as it was, when args[i] is not one of them.
// Throws usage_error for a missing or unreadable value.
bool parse_texture_option(const std::vector<std::string>& args, std::size_t& i, texture_options& o);

// What render and scene both take: one document, -o OUT.png, the texture
// settings and how many threads sample the picture (0: every core).
struct picture_arguments {
    texture_options texture;
    std::string file, output;
    bool have_file = false;
    int threads = 0;
};

// Consumes args[i] as one of those; anything else starting with '-' is an
// unknown option of the verb, and a second document is refused.
void parse_picture_argument(const char* verb, const std::vector<std::string>& args, std::size_t& i,
                            picture_arguments& p);
// usage_error unless a document and an output were given.
void check_picture_arguments(const char* verb, const picture_arguments& p);
// The threads asked for, or every core.
int picture_threads(const picture_arguments& p);

// The value after args[i] (advancing i), or usage_error naming the option.
const std::string& option_value(const std::vector<std::string>& args, std::size_t& i);
int int_value(const std::string& option, const std::string& text);
double double_value(const std::string& option, const std::string& text);
// "X,Y" as two floats.
void vector_value(const std::string& option, const std::string& text, float out[2]);

// Puts the document's name into the settings' 63-character file-name field.
// A longer path is shortened relative to the working directory, and failing
// that the working directory moves to the file's folder; usage_error when
// even the bare name does not fit.
void set_file_name(plugin_settings& s, const std::string& path);

// The help text of the shared options, for --help.
extern const char texture_options_help[];

} // namespace dorlin::host
