// `dorlin-host sample`: one query through the sample hook, printed as the
// eight floats of the result array and the hook's return value, each float
// in its exact decimal value.
#include "host_texture.hpp"
#include "texture_options.hpp"
#include "verbs.hpp"

#include <cstdio>

namespace dorlin::host {
namespace {

// Negative coordinates look like options.
bool is_number(const std::string& text)
{
    try {
        double_value("", text);
        return true;
    } catch (const usage_error&) {
        return false;
    }
}

} // namespace

int run_sample(const plugin_library& plugin, const std::vector<std::string>& args)
{
    texture_options texture;
    texture.settings = plugin.default_settings();
    std::vector<std::string> positional;
    float dxt[2] = {0, 0}, dyt[2] = {0, 0};
    bool have_dxt = false, have_dyt = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (parse_texture_option(args, i, texture)) continue;
        if (a == "--dxt") {
            vector_value(a, option_value(args, i), dxt);
            have_dxt = true;
        } else if (a == "--dyt") {
            vector_value(a, option_value(args, i), dyt);
            have_dyt = true;
        } else if (a.size() > 1 && a[0] == '-' && !is_number(a))
            throw usage_error("sample: unknown option " + a);
        else positional.push_back(a);
    }
    if (positional.size() != 3) throw usage_error("sample: expected FILE X Y");
    if (have_dxt != have_dyt) throw usage_error("sample: give both --dxt and --dyt, or neither");
    const float x = float(double_value("X", positional[1]));
    const float y = float(double_value("Y", positional[2]));
    set_file_name(texture.settings, positional[0]);

    host_texture host(plugin, texture.settings);
    float result[8];
    int answer = host.sample(texture.type, x, y, have_dxt ? dxt : nullptr, have_dyt ? dyt : nullptr, result);
    // A float's exact decimal expansion has at most a few dozen significant
    // digits; %g drops the trailing zeros.
    for (float v : result) std::printf("%.60g ", double(v));
    std::printf("%d\n", answer);
    std::fflush(stdout);
    return host.exit_status();
}

} // namespace dorlin::host
