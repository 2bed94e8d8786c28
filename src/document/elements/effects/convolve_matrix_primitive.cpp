/*
 * Collects the kernel and its settings in whatever order they come and checks them together when
 * the element ends. One bad value clears valid_, and nothing raises it again. After end_element an
 * invalid primitive has an empty kernel while its orders keep their values, so valid() must be
 * asked before the kernel is indexed.
 */
#include "document/elements/effects/convolve_matrix_primitive.hpp"

#include "document/elements/effects/number_list.hpp"
#include "syntax/effect_keywords.hpp"
#include "syntax/length.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// A whole number within 1..limit (or 0..limit), written as one.
bool whole_number(double v, int low, int limit, int& out)
{
    // The range test is written negated so that NaN fails it too and never reaches the conversion
    // to int. 3.5 is refused because its floor is 3.
    if (!(v >= low && v <= limit) || v != std::floor(v)) return false;
    out = int(v);
    return true;
}

} // namespace

void fe_convolve_matrix::set_attribute(loader_services& loader, const char* name, const char* value)
{
    std::vector<double> v;
    if (is(name, "order")) {
        // A single number serves both axes, since v[0] and v.back() are then the same entry.
        valid_ = valid_ && read_number_list(value, v, 2) && !v.empty() &&
                 whole_number(v[0], 1, max_entries, order_x_) && whole_number(v.back(), 1, max_entries, order_y_);
    } else if (is(name, "kernelMatrix")) {
        valid_ = valid_ && read_number_list(value, kernel_, max_entries);
    } else if (is(name, "divisor")) {
        divisor_ = to_number(value);
        divisor_set_ = true;
    } else if (is(name, "bias")) {
        bias_ = to_number(value);
    } else if (is(name, "targetX")) {
        // The order may not be known yet, so this bound is loose; end_element tests the target
        // against the order.
        valid_ = valid_ && whole_number(to_number(value), 0, max_entries, target_x_);
    } else if (is(name, "targetY")) {
        valid_ = valid_ && whole_number(to_number(value), 0, max_entries, target_y_);
    } else if (is(name, "edgeMode")) {
        read_edge_mode(value, edges_);
    } else if (is(name, "kernelUnitLength")) {
        if (read_number_list(value, v, 2) && !v.empty()) {
            unit_x_ = v[0];
            unit_y_ = v.back();
        }
    } else if (is(name, "preserveAlpha")) {
        preserve_alpha_ = is(value, "true");
    } else {
        filter_primitive::set_attribute(loader, name, value);
    }
}

void fe_convolve_matrix::end_element(loader_services& loader)
{
    // Order 3 puts the target at 1, order 4 at 2.
    if (target_x_ < 0) target_x_ = order_x_ / 2;
    if (target_y_ < 0) target_y_ = order_y_ / 2;
    // Orders are at least 1, so a missing kernel, with no values, fails here as well.
    valid_ = valid_ && long(order_x_) * order_y_ == long(kernel_.size()) && target_x_ < order_x_ &&
             target_y_ < order_y_;
    for (double k : kernel_) valid_ = valid_ && std::isfinite(k);
    if (!valid_) kernel_.clear();
    // No divisor, or 0, divides by the kernel's sum, or by 1 when that is 0.
    if (!divisor_set_ || !(std::isfinite(divisor_) && divisor_ != 0.0)) {
        double sum = 0.0;
        for (double k : kernel_) sum += k;
        // A kernel 1 2 1 divides by 4, while -1 0 1 adds up to 0 and divides by 1.
        divisor_ = sum != 0.0 ? sum : 1.0;
    }
    if (!std::isfinite(bias_)) bias_ = 0.0;
    filter_primitive::end_element(loader);
}

} // namespace dorlin
