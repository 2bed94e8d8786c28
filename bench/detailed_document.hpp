// A detailed document for the rendering benchmarks: thousands of filled and
// stroked paths of cubic and quadratic curves in solid colours, overlapping
// like a drawing of leaves, always the same for the same count.
#pragma once

#include <string>

namespace dorlin::bench {

// Writes the document to `path`; throws std::runtime_error when it cannot.
void write_detailed_document(const std::string& path, int path_count);

} // namespace dorlin::bench
