// The document's shared path storage: every path-like element's vertices,
// as floats, in blocks of 256 vertices. A path is named by the index of its
// first vertex (its path id), as returned by start_new_path.
#pragma once

#include "base/agg_growth.hpp"

#include <agg_path_storage.h>

namespace dorlin {

using path_storage = agg::path_base<agg::vertex_block_storage<float, 8, 256>>;

} // namespace dorlin
