/*
 * Checks that angles are read into degrees from a bare number or one with a deg, rad, grad or turn
 * unit, and that refused text leaves the output alone.
 */
#include "syntax/angle_reader.hpp"

#include <gtest/gtest.h>

namespace {

using namespace dorlin;

TEST(read_angle, a_number_with_an_angle_unit_or_none)
{
    struct row {
        const char* text;
        bool read;
        double degrees;
    };
    const row rows[] = {
        {"45", true, 45},
        {" -30deg ", true, -30},
        {"3.14159265358979323846rad", true, 180},
        {"50grad", true, 45},
        {"0.25turn", true, 90},
        {"1e1", true, 10},
        {"45px", false, 0},
        {"45 deg", false, 0},
        {"deg", false, 0},
        {"auto", false, 0},
        {"", false, 0},
    };
    for (const row& r : rows) {
        // A value no row expects, so a failed read that still wrote something would show.
        double degrees = -999;
        EXPECT_EQ(read_angle(r.text, degrees), r.read) << r.text;
        EXPECT_NEAR(degrees, r.read ? r.degrees : -999, 1e-9) << r.text;
    }
}

} // namespace
