/*
 * Turns each function child of a component transfer into a 256-entry table when the child ends and
 * hands it to its parent. The parent starts with identity tables, so a channel without a function
 * passes unchanged. A child only stores its attributes as they arrive; apply works out the
 * function at one value and make_table samples it at every byte.
 */
#include "document/elements/effects/component_transfer_primitive.hpp"

#include "document/elements/effects/number_list.hpp"
#include "syntax/length.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

// More entries than a byte has values add nothing.
constexpr std::size_t max_table_values = 4096;

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

} // namespace

std::array<channel_table, 4> fe_component_transfer::identity_tables()
{
    channel_table t{};
    for (unsigned v = 0; v < 256; ++v) t[v] = std::uint8_t(v);
    return {t, t, t, t};
}

void fe_component_transfer::set_table(int channel, const channel_table& table)
{
    // A channel outside 0..3 is ignored here, but table() doesn't check, so its callers must stay
    // within 0..3.
    if (channel >= 0 && channel < 4) tables_[std::size_t(channel)] = table;
}

const char* fe_transfer_function::name() const
{
    static const char* const names[4] = {"feFuncR", "feFuncG", "feFuncB", "feFuncA"};
    return names[channel_ & 3];
}

void fe_transfer_function::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (is(name, "type")) {
        if (is(value, "identity")) kind_ = function_type::identity;
        else if (is(value, "table")) kind_ = function_type::table;
        else if (is(value, "discrete")) kind_ = function_type::discrete;
        else if (is(value, "linear")) kind_ = function_type::linear;
        else if (is(value, "gamma")) kind_ = function_type::gamma;
    } else if (is(name, "tableValues")) {
        // An unreadable list ends up empty, which makes table and discrete act as the identity in
        // apply.
        if (!read_number_list(value, values_, max_table_values)) values_.clear();
    } else if (is(name, "slope")) {
        slope_ = to_number(value);
    } else if (is(name, "intercept")) {
        intercept_ = to_number(value);
    } else if (is(name, "amplitude")) {
        amplitude_ = to_number(value);
    } else if (is(name, "exponent")) {
        exponent_ = to_number(value);
    } else if (is(name, "offset")) {
        offset_ = to_number(value);
    } else {
        element::set_attribute(loader, name, value);
    }
}

double fe_transfer_function::apply(double c) const
{
    const std::size_t n = values_.size();
    switch (kind_) {
    case function_type::identity: break;
    case function_type::table:
        // n values make n - 1 pieces; an empty list is the identity.
        if (n == 1) return values_[0];
        if (n > 1) {
            const double at = c * double(n - 1);
            // With values 0, 1, 0 and c = 0.75, at is 1.5 and k is 1, giving 1 + 0.5 * (0 - 1) =
            // 0.5. At c = 1, at is 2 and the min holds k at 1, so that k + 1 stays inside the
            // list.
            const std::size_t k = std::min(n - 2, std::size_t(at));
            return values_[k] + (at - double(k)) * (values_[k + 1] - values_[k]);
        }
        break;
    case function_type::discrete:
        // n values make n equal steps: with two values, c = 0.5 already takes the second. The min
        // is for c = 1, whose index would be n.
        if (n > 0) return values_[std::min(n - 1, std::size_t(c * double(n)))];
        break;
    case function_type::linear: return slope_ * c + intercept_;
    // The result may leave 0..1 or be infinite, as for c = 0 with a negative exponent;
    // table_over_bytes cuts it, and turns NaN into 0.
    case function_type::gamma: return amplitude_ * std::pow(c, exponent_) + offset_;
    }
    return c;
}

channel_table fe_transfer_function::make_table() const
{
    return table_over_bytes([this](double c) { return apply(c); });
}

void fe_transfer_function::end_element(loader_services& loader)
{
    if (auto* transfer = kind_cast<fe_component_transfer>(parent(), element_kind::fe_component_transfer))
        transfer->set_table(channel_, make_table());
    // The values may go only after make_table has run: with an empty list, table and discrete
    // would sample as the identity.
    values_.clear();
    values_.shrink_to_fit();
    element::end_element(loader);
}

} // namespace dorlin
