// A page of text for the whole-level benchmarks: lines of a pangram with
// kerned pairs, 14 units high, one text element per line down a white
// square. Always the same for the same count.
#pragma once

#include <string>

namespace dorlin::bench {

// Writes the document to `path`; throws std::runtime_error when it cannot.
void write_text_document(const std::string& path, int line_count);

} // namespace dorlin::bench
