// Path data ("d") and point lists ("points"), read into the document's
// shared path storage.
#pragma once

#include "base/path_storage.hpp"
#include "syntax/path_tokenizer.hpp"

namespace dorlin {

// Each appends one new path to the storage and returns its path id. On an
// error the vertices added so far stay in the storage. Raises
// svg::exception for a letter that is not a drawing command, numbers before
// any command, or a point list of too few or an odd count of numbers;
// agg::svg::exception for the tokenizer's errors.
unsigned parse_d(path_tokenizer& tokenizer, path_storage& storage, const char* text);
unsigned parse_points(path_tokenizer& tokenizer, path_storage& storage, const char* text, bool close);

} // namespace dorlin
