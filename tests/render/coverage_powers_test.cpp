// The powers a canvas's coverage gamma is made of: whatever the exponent,
// kept or not, and from however many threads at once, each answer is
// std::pow(i / 255, exponent) for every coverage value, bit for bit, NaN
// where pow gives NaN. More exponents are asked for than are kept, each
// several times, on threads that start at different places in the list.
#include "render/coverage_powers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace {

using dorlin::coverage_values;

bool same_double(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(coverage_powers, every_answer_is_the_power_of_each_coverage_value_bit_for_bit)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> exponents = {1.5, 0.0, -0.0, inf, -inf, nan, -2.0, 1e-300, 1e300, 2.2};
    for (int k = 1; k <= 10; ++k) exponents.push_back(0.25 * k + 0.1);
    constexpr int threads = 4;
    std::vector<int> wrong(threads, 0);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round)
                for (std::size_t k = 0; k < exponents.size(); ++k) {
                    const double e = exponents[(k + std::size_t(t) * 5) % exponents.size()];
                    double scratch[coverage_values];
                    const double* powers = dorlin::coverage_powers(e, scratch);
                    for (int i = 0; i < coverage_values; ++i)
                        if (!same_double(powers[i], std::pow(double(i) / 255, e))) ++wrong[std::size_t(t)];
                }
        });
    for (std::thread& t : running) t.join();
    for (int t = 0; t < threads; ++t) EXPECT_EQ(wrong[std::size_t(t)], 0) << "thread " << t;
}

} // namespace
