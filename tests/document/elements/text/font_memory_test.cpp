// What fonts cost: a document naming many families that the system maps to
// a few font files holds one face per file, so each further family costs
// the memory of its font element, not that of a face.
#include "support/document/document_probe.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The address checker's own count: its allocator is not the C library's.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace dorlin::testing {
namespace {

// Bytes the process holds on the heap right now, large blocks that the
// allocator maps on their own included.
std::size_t heap_in_use()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

// `count` texts, each in a family of its own that no system has, so that
// fontconfig substitutes its default face for all of them.
std::string many_families_document(int count)
{
    const std::string path = ::testing::TempDir() + "many_families_" + std::to_string(count) + ".svg";
    std::ofstream out(path);
    out << "<svg width=\"100\" height=\"100\">\n";
    for (int i = 0; i < count; ++i)
        out << "<text x=\"10\" y=\"50\" font-family=\"Unknown Family " << i << "\">Ab</text>\n";
    out << "</svg>\n";
    return path;
}

TEST(font_memory, each_further_family_costs_a_few_kilobytes)
{
    constexpr int families = 1000;
    // Less than a tenth of one face (a FreeType face, its engine and its
    // glyph cache: about 250 kB) per family, on average.
    constexpr std::size_t bound_per_family = 20 * 1024;
    const std::string path = many_families_document(families);
    {
        // The font configuration is read once per process; not counted.
        document_root warm_up;
        warm_up.load(many_families_document(1).c_str());
    }
    const std::size_t before = heap_in_use();
    document_root root;
    root.load(path.c_str());
    const std::size_t after = heap_in_use();
    int fonts = 0;
    for (unsigned i = 0; i < root.elements().size(); ++i) {
        const element* e = root.elements().at(int(i));
        fonts += e && e->is_a(element_family::font);
    }
    ASSERT_EQ(fonts, families) << "one font element per family";
    const std::size_t per_family = after > before ? (after - before) / families : 0;
    EXPECT_LT(per_family, bound_per_family) << (after - before) << " bytes for " << families << " families";
    std::remove(path.c_str());
}

} // namespace
} // namespace dorlin::testing
