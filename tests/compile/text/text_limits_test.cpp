// Text that stresses the layout: many spans, explicit bidirectional
// embeddings nested deeper than the algorithm counts, a script change at
// every character, a long text. Each lays out and draws what it has
// without harm; the letters all show.
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace dorlin::testing {
namespace {

std::string write_document(const std::string& name, const std::string& body)
{
    const std::string path = ::testing::TempDir() + name;
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">\n"
        << "<text id=\"t\" font-family=\"DejaVu Sans\" font-size=\"4\">" << body << "</text>\n</svg>\n";
    return path;
}

std::size_t inked(document_root& root)
{
    std::size_t n = 0;
    for (const placed_glyph& g : glyphs_of(root, "t")) n += g.box.x1 <= g.box.x2;
    return n;
}

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(text_limits, stressing_texts_lay_out_every_letter)
{
    const std::string rle = "\u202B", lre = "\u202A", pdf = "\u202C";
    const struct {
        const char* name;
        std::string body;
        std::size_t letters;
    } cases[] = {
        {"many_spans.svg", repeat("<tspan>a</tspan>", 10000), 10000},
        {"deep_spans.svg", repeat("<tspan dx=\"1\">b", 200) + repeat("</tspan>", 200), 200},
        // Embeddings past the deepest level the algorithm keeps.
        {"deep_embeddings.svg", repeat(rle + lre, 100) + "abc" + repeat(pdf, 200) + "d", 4},
        // Latin, Hebrew, Arabic, Greek by turns.
        {"mixed_scripts.svg", repeat("a\u05D0\u0628\u03B1", 2500), 10000},
        {"long_text.svg", repeat("word \u05E9\u05DC\u05D5\u05DD \u0633\u0644\u0627\u0645 ", 4000), 4000 * 12},
    };
    for (const auto& c : cases) {
        const std::string path = write_document(c.name, c.body);
        document_root root;
        root.load(path.c_str());
        // Lam and alef join into one glyph: one letter fewer per salaam.
        const std::size_t want = std::string(c.name) == "long_text.svg" ? c.letters - 4000 : c.letters;
        EXPECT_EQ(inked(root), want) << c.name;
        std::remove(path.c_str());
    }
}

} // namespace
} // namespace dorlin::testing
