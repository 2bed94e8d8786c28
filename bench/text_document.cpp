/*
 * Generates an SVG page of numbered text lines. Both public functions share one writer and differ
 * only in a flag that picks plain or fitted markup, so the text itself reads the same in either
 * form.
 */
#include "text_document.hpp"

#include <cstdio>
#include <stdexcept>

namespace dorlin::bench {

namespace {

// Replaces an existing file at `path`; a `line_count` of zero or less still gives a complete
// document, with just the background.
void write_page(const std::string& path, int line_count, bool fitted)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + path);
    std::fputs("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n"
               "<rect width=\"1000\" height=\"1000\" fill=\"white\"/>\n"
               "<g font-family=\"DejaVu Sans\" font-size=\"14\" fill=\"#222\">\n",
               f);
    for (int i = 0; i < line_count; ++i) {
        if (fitted)
            std::fprintf(f,
                         "<text x=\"20\" y=\"%d\" dominant-baseline=\"central\" textLength=\"700\" "
                         "lengthAdjust=\"%s\">%02d Sphinx of black quartz, judge my vow. Pack my box with "
                         "<tspan font-size=\"10\" alignment-baseline=\"hanging\">five</tspan> dozen liquor "
                         "jugs. AV Te Wa</text>\n",
                         24 + 16 * i, i % 2 ? "spacingAndGlyphs" : "spacing", i);
        else
            std::fprintf(f,
                         "<text x=\"20\" y=\"%d\">%02d Sphinx of black quartz, judge my vow. Pack my box with five "
                         "dozen liquor jugs. AV Te Wa</text>\n",
                         24 + 16 * i, i);
    }
    std::fputs("</g>\n</svg>\n", f);
    std::fclose(f);
}

} // namespace

void write_text_document(const std::string& path, int line_count) { write_page(path, line_count, false); }

void write_fitted_text_document(const std::string& path, int line_count) { write_page(path, line_count, true); }

} // namespace dorlin::bench
