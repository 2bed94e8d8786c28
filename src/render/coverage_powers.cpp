#include "render/coverage_powers.hpp"

#include <atomic>
#include <cmath>

namespace dorlin {

namespace {

void work_out(double exponent, double* powers)
{
    for (int i = 0; i < coverage_values; ++i) powers[i] = std::pow(double(i) / (coverage_values - 1), exponent);
}

// One exponent's powers: empty, being worked out by the thread that
// claimed it, or ready and never changed again.
struct kept_powers {
    enum : int { empty, working, ready };
    std::atomic<int> state{empty};
    double exponent = 0;
    double powers[coverage_values] = {};
};

// A render asks for one exponent or two; the rest are worked out each time.
constexpr int kept_exponents = 8;
kept_powers kept[kept_exponents];

} // namespace

const double* coverage_powers(double exponent, double (&scratch)[coverage_values])
{
    // An exponent that is not a number would match no kept powers.
    for (kept_powers& k : kept) {
        if (exponent != exponent) break;
        int state = k.state.load(std::memory_order_acquire);
        if (state == kept_powers::empty &&
            k.state.compare_exchange_strong(state, kept_powers::working, std::memory_order_acquire)) {
            k.exponent = exponent;
            work_out(exponent, k.powers);
            k.state.store(kept_powers::ready, std::memory_order_release);
            return k.powers;
        }
        // Equal exponents (0 and -0 too) give equal powers.
        if (state == kept_powers::ready && k.exponent == exponent) return k.powers;
        // Powers being worked out may be these: rather than claim another
        // place for them, this once they are worked out here.
        if (state == kept_powers::working) break;
    }
    work_out(exponent, scratch);
    return scratch;
}

} // namespace dorlin
