// The wrapper's sampling element: what its anisotropy value reads as, and
// which files' elements count.
#include "document/document_root.hpp"
#include "document/wrapper_sampling.hpp"

#include "support/base/scratch_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using dorlin::document_root;
using dorlin::sampling_anisotropy_of;

// Checks the value at two levels: the text reader on its own, then whole files written to a
// scratch folder and loaded, where the document root reports the result. At both levels 1 is the
// answer when no usable value is given.
TEST(wrapper_sampling, an_anisotropy_is_a_whole_number_from_1_to_64)
{
    // Fractions are cut off, not rounded (63.999 gives 63), and numbers outside the range go to
    // its nearer end (65 gives 64, -3 gives 1). Spaces around the number are accepted, but text
    // left over after it, as in "8px" or "4 4", makes the whole value 1.
    const struct {
        const char* text;
        int anisotropy;
    } cases[] = {
        {"16", 16},   {"1", 1},     {"64", 64},  {" 8 ", 8},   {"2.7", 2},  {"63.999", 63}, {"1e1", 10},
        {"65", 64},   {"1e9", 64},  {"0", 1},    {"0.5", 1},   {"-3", 1},   {"", 1},        {"abc", 1},
        {"8px", 1},   {"4 4", 1},   {"+5", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(sampling_anisotropy_of(c.text), c.anisotropy) << '"' << c.text << '"';
}

class wrapper_sampling_files : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text)
    {
        const std::string path = folder.file(name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a load opens it. An existing file of that name is overwritten.
        std::ofstream(path) << text;
        return path;
    }
    // The anisotropy a texture naming `path` gets.
    static int anisotropy_of(const std::string& path)
    {
        document_root root;
        root.load(path.c_str());
        return root.sampling_anisotropy();
    }

    // Must stay declared before svg, whose initialiser calls write() and so needs a constructed
    // folder.
    dorlin::test::scratch_folder folder{::testing::TempDir()};
    std::string svg = write("square.svg", "<svg width='4' height='4'><rect width='4' height='4'/></svg>");
};

TEST_F(wrapper_sampling_files, only_a_child_of_the_named_wrappers_root_counts)
{
    const std::string source = "<tex:src path='" + svg + "'/>";
    // Carries its own value of 8, so an outer wrapper that wrongly took over the inner one's
    // setting would report 8 instead of 1.
    const std::string inner = write("inner.xml", "<texture><tex:sampling anisotropy='8'/>" + source + "</texture>");
    const struct {
        const char* what;
        std::string text;
        int anisotropy;
    } cases[] = {
        {"a wrapper without the element", "<texture>" + source + "</texture>", 1},
        {"the element under the root", "<texture><tex:sampling anisotropy='16'/>" + source + "</texture>", 16},
        {"after the source", "<texture>" + source + "<tex:sampling anisotropy='4'/></texture>", 4},
        {"without the prefix", "<texture><sampling anisotropy='12'/>" + source + "</texture>", 12},
        {"the last of several",
         "<t><tex:sampling anisotropy='16'/><tex:sampling anisotropy='3'/>" + source + "</t>", 3},
        {"no anisotropy attribute", "<t><tex:sampling/>" + source + "</t>", 1},
        {"deeper than the root's children", "<t><g><tex:sampling anisotropy='16'/></g>" + source + "</t>", 1},
        {"an inner wrapper's", "<texture><tex:src path='" + inner + "'/></texture>", 1},
        {"an SVG file's", "<svg width='4' height='4'><tex:sampling anisotropy='16'/><rect width='4' height='4'/></svg>",
         1},
        {"a prefixed SVG root's",
         "<s:svg xmlns:s='http://www.w3.org/2000/svg'><tex:sampling anisotropy='16'/></s:svg>", 1},
    };
    // Each case overwrites the same wrapper.xml, which works because anisotropy_of loads it into a
    // new root before the next case is written.
    for (const auto& c : cases) EXPECT_EQ(anisotropy_of(write("wrapper.xml", c.text)), c.anisotropy) << c.what;
    // The inner wrapper named by the texture itself is the named one.
    EXPECT_EQ(anisotropy_of(inner), 8);
}

} // namespace
