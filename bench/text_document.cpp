/*
 * Streams an SVG page to disk front to back: a fixed header whose group sets the font once, one
 * formatted element per line index, then the closing tags.
 */
#include "text_document.hpp"

#include <cstdio>
#include <stdexcept>

namespace dorlin::bench {

void write_text_document(const std::string& path, int line_count)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + path);
    std::fputs("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n"
               "<rect width=\"1000\" height=\"1000\" fill=\"white\"/>\n"
               "<g font-family=\"DejaVu Sans\" font-size=\"14\" fill=\"#222\">\n",
               f);
    for (int i = 0; i < line_count; ++i)
        std::fprintf(f,
                     "<text x=\"20\" y=\"%d\">%02d Sphinx of black quartz, judge my vow. Pack my box with five dozen "
                     "liquor jugs. AV Te Wa</text>\n",
                     24 + 16 * i, i);
    std::fputs("</g>\n</svg>\n", f);
    std::fclose(f);
}

} // namespace dorlin::bench
