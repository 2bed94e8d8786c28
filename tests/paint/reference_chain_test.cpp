// Long chains of references, written out by the test: each use draws the
// use before it, down to one red square.
#include "paint/paint_document.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using paint_test::clear;
using paint_test::drawn_document;
using paint_test::px;

std::string use_chain(int length)
{
    const std::string path = ::testing::TempDir() + "use_chain_" + std::to_string(length) + ".svg";
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n<defs>\n"
        << "<rect id=\"u" << length << "\" width=\"4\" height=\"4\" fill=\"red\"/>\n";
    for (int i = length - 1; i >= 0; --i) out << "<use id=\"u" << i << "\" xlink:href=\"#u" << i + 1 << "\"/>\n";
    out << "</defs>\n<use xlink:href=\"#u0\"/>\n</svg>\n";
    return path;
}

// Each level a group of two uses of the next: 2^levels squares in a few
// kilobytes.
std::string use_fan(int levels)
{
    const std::string path = ::testing::TempDir() + "use_fan_" + std::to_string(levels) + ".svg";
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n<defs>\n"
        << "<rect id=\"g" << levels << "\" width=\"4\" height=\"4\" fill=\"red\"/>\n";
    for (int i = levels - 1; i >= 0; --i)
        out << "<g id=\"g" << i << "\"><use xlink:href=\"#g" << i + 1 << "\"/><use xlink:href=\"#g" << i + 1
            << "\"/></g>\n";
    out << "</defs>\n<use xlink:href=\"#g0\"/>\n</svg>\n";
    return path;
}

TEST(reference_chain, a_short_chain_of_uses_draws_its_end)
{
    drawn_document d(use_chain(100), 8, 8);
    EXPECT_EQ(d.at(1, 1), (px{255, 0, 0, 255}));
}

TEST(reference_chain, a_chain_too_long_to_walk_draws_nothing_and_keeps_the_stack)
{
    drawn_document d(use_chain(50000), 8, 8);
    EXPECT_EQ(d.at(1, 1), clear);
}

// Without a bound on the references one walk follows, this draws a
// billion squares.
TEST(reference_chain, uses_of_groups_of_uses_stop_multiplying_and_draw_their_first_squares)
{
    drawn_document d(use_fan(30), 8, 8);
    EXPECT_EQ(d.at(1, 1), (px{255, 0, 0, 255}));
}

} // namespace
