// Path data ("d") and point lists ("points"), read into the document's
// shared path storage.
#pragma once

#include "base/path_storage.hpp"
#include "syntax/path_tokenizer.hpp"

namespace dorlin {

// Each appends one new path to the storage and returns its path id. On an
// error the vertices added so far stay in the storage. Raises
// document_error for a letter that is not a drawing command, numbers before
// any command, a point list of too few or an odd count of numbers, and for
// the tokenizer's errors.
unsigned parse_d(path_tokenizer& tokenizer, path_storage& storage, const char* text);
unsigned parse_points(path_tokenizer& tokenizer, path_storage& storage, const char* text, bool close);

} // namespace dorlin
