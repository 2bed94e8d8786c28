// A page of text for the whole-level benchmarks: lines of a pangram with
// kerned pairs, 14 units high, one text element per line down a white
// square. Always the same for the same count.
#pragma once

#include <string>

namespace dorlin::bench {

// Writes the document to `path`; throws std::runtime_error when it cannot.
void write_text_document(const std::string& path, int line_count);

// The same page with every line set on its central baseline, a word of it
// aligned by its hanging baseline at a smaller size, and the line fitted to
// 700 units: by its spacing on even lines, glyphs and all on odd ones.
void write_fitted_text_document(const std::string& path, int line_count);

} // namespace dorlin::bench
