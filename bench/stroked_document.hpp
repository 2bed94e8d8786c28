// A drawing of bold outlines for the whole-level benchmarks: a few hundred
// overlapping closed shapes of cubic curves, each filled and outlined with
// a wide stroke and round joins, in varied colours over the whole square.
// Unlike the detailed document's many small leaves, most of the cost is in
// large fills and the wide strokes' joins. Always the same for the same
// count.
#pragma once

#include <string>

namespace dorlin::bench {

// Writes the document to `path`; throws std::runtime_error when it cannot.
void write_stroked_document(const std::string& path, int path_count);

} // namespace dorlin::bench
