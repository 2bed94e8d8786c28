#include "syntax/viewport_reader.hpp"

#include <gtest/gtest.h>

namespace {

using namespace dorlin;

TEST(read_view_box, four_numbers_with_spaces_or_commas)
{
    struct row {
        const char* text;
        bool read;
        view_box box;
    };
    const row rows[] = {
        {"0 0 10 20", true, {0, 0, 10, 20}},
        {" -1.5,2 ,3, 4 ", true, {-1.5, 2, 3, 4}},
        {"1 2 3", false, {}},
        {"1 2 3 4 5", false, {}},
        {"a b c d", false, {}},
        {"", false, {}},
    };
    for (const row& r : rows) {
        view_box box{9, 9, 9, 9};
        EXPECT_EQ(read_view_box(r.text, box), r.read) << r.text;
        if (!r.read) continue;
        EXPECT_DOUBLE_EQ(box.x, r.box.x) << r.text;
        EXPECT_DOUBLE_EQ(box.y, r.box.y) << r.text;
        EXPECT_DOUBLE_EQ(box.width, r.box.width) << r.text;
        EXPECT_DOUBLE_EQ(box.height, r.box.height) << r.text;
    }
    EXPECT_FALSE((view_box{0, 0, 0, 1}.shows_something()));
    EXPECT_FALSE((view_box{0, 0, 1, -1}.shows_something()));
}

TEST(read_aspect_ratio, alignment_and_meet_or_slice)
{
    using place = aspect_ratio::place;
    struct row {
        const char* text;
        bool stretch, slice;
        place x, y;
    };
    const row rows[] = {
        {"xMinYMax", false, false, place::min, place::max},
        {"xMaxYMin slice", false, true, place::max, place::min},
        {"defer xMidYMax meet", false, false, place::mid, place::max},
        {"none", true, false, place::mid, place::mid},
        {"xminymin", false, false, place::mid, place::mid},
        {"xMinYMin sliced", false, false, place::mid, place::mid},
        {"", false, false, place::mid, place::mid},
    };
    for (const row& r : rows) {
        const aspect_ratio a = read_aspect_ratio(r.text);
        EXPECT_EQ(a.stretch, r.stretch) << r.text;
        EXPECT_EQ(a.slice, r.slice) << r.text;
        EXPECT_EQ(a.x, r.x) << r.text;
        EXPECT_EQ(a.y, r.y) << r.text;
    }
}

} // namespace
