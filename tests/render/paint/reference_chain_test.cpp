// Long chains of references, written out by the test: each use draws the
// use before it, down to one red square.
#include "paint_document.hpp"
#include "support/base/scratch_folder.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <utility>

namespace {

using paint_test::clear;
using paint_test::drawn_document;
using paint_test::px;

// The documents are written into a folder of this program's own, so that
// runs of the suite side by side never read each other's half-written files.
const dorlin::test::scratch_folder& scratch()
{
    static const dorlin::test::scratch_folder folder(::testing::TempDir());
    return folder;
}

std::string use_chain(int length)
{
    const std::string path = scratch().file("use_chain_" + std::to_string(length) + ".svg");
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n<defs>\n"
        << "<rect id=\"u" << length << "\" width=\"4\" height=\"4\" fill=\"red\"/>\n";
    for (int i = length - 1; i >= 0; --i) out << "<use id=\"u" << i << "\" xlink:href=\"#u" << i + 1 << "\"/>\n";
    out << "</defs>\n<use xlink:href=\"#u0\"/>\n</svg>\n";
    return path;
}

// References that fan out: each level draws the next level twice, through
// `level` with {id} its own number and {next} the next one, down to `leaf`,
// and `top` draws level 0: 2^levels drawings in a few kilobytes.
struct fan_case {
    const char* name;
    const char* level;
    const char* leaf;
    const char* top;
};

std::string with_numbers(std::string text, int id)
{
    for (const auto& [key, value] : {std::pair{"{id}", id}, std::pair{"{next}", id + 1}})
        for (std::size_t at; (at = text.find(key)) != std::string::npos;)
            text.replace(at, std::strlen(key), std::to_string(value));
    return text;
}

std::string reference_fan(const fan_case& c, int levels)
{
    const std::string path = scratch().file(std::string("fan_") + c.name + ".svg");
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n";
    for (int i = 0; i < levels; ++i) out << with_numbers(c.level, i) << "\n";
    out << with_numbers(c.leaf, levels) << "\n" << c.top << "\n</svg>\n";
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

// Without a bound on the references one walk follows, each of these draws
// a billion times.
TEST(reference_chain, references_that_fan_out_stop_multiplying_and_draw_their_first_path)
{
    const fan_case cases[] = {
        {"use", "<g id=\"r{id}\"><use xlink:href=\"#r{next}\"/><use xlink:href=\"#r{next}\"/></g>",
         "<rect id=\"r{id}\" width=\"4\" height=\"4\" fill=\"red\"/>", "<use xlink:href=\"#r0\"/>"},
        {"clip",
         "<clipPath id=\"r{id}\"><rect width=\"4\" height=\"4\" clip-path=\"url(#r{next})\"/>"
         "<rect width=\"4\" height=\"4\" clip-path=\"url(#r{next})\"/></clipPath>",
         "<clipPath id=\"r{id}\"><rect width=\"4\" height=\"4\"/></clipPath>",
         "<rect width=\"4\" height=\"4\" fill=\"red\" clip-path=\"url(#r0)\"/>"},
    };
    for (const fan_case& c : cases) {
        SCOPED_TRACE(c.name);
        drawn_document d(reference_fan(c, 30), 8, 8);
        EXPECT_EQ(d.at(1, 1), (px{255, 0, 0, 255}));
    }
}

} // namespace
