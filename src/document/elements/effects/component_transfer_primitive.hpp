// "feComponentTransfer": each straight channel mapped on its own by the
// function of its feFuncR, feFuncG, feFuncB or feFuncA child (identity,
// table, discrete, linear, gamma). The functions become 256-entry tables
// when the document is read, so a pixel costs four lookups.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace dorlin {

// A function of straight values 0..1 as a table over straight bytes, its
// results cut to 0..1 and rounded to the nearest byte.
template <class function>
channel_table table_over_bytes(const function& f)
{
    channel_table t{};
    for (unsigned v = 0; v < 256; ++v) {
        const double r = f(v / 255.0);
        t[v] = std::uint8_t(r > 0.0 ? (r < 1.0 ? std::lround(r * 255.0) : 255) : 0);
    }
    return t;
}

class fe_component_transfer : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    const char* name() const override { return "feComponentTransfer"; }
    element_kind kind() const override { return element_kind::fe_component_transfer; }

    // Called by a function child when it has been read; channel 0..3 is
    // R, G, B, A. A later function of the same channel replaces an earlier.
    void set_table(int channel, const channel_table& table);
    const channel_table& table(int channel) const { return tables_[std::size_t(channel)]; }

private:
    std::array<channel_table, 4> tables_ = identity_tables();
    static std::array<channel_table, 4> identity_tables();
};

// "feFuncR", "feFuncG", "feFuncB", "feFuncA".
class fe_transfer_function : public element {
public:
    fe_transfer_function(element* parent, int depth, int channel) : element(parent, depth), channel_(channel) {}

    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    void end_element(loader_services& loader) override;
    const char* name() const override;
    element_kind kind() const override { return element_kind::fe_transfer_function; }

    // The function as a table over straight byte values.
    channel_table make_table() const;
    // The function at a straight value 0..1.
    double apply(double c) const;

private:
    enum class function_type { identity, table, discrete, linear, gamma };
    int channel_;
    function_type kind_ = function_type::identity;
    std::vector<double> values_;
    double slope_ = 1.0, intercept_ = 0.0;
    double amplitude_ = 1.0, exponent_ = 1.0, offset_ = 0.0;
};

} // namespace dorlin
