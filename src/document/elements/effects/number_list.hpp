// Lists of numbers as filter attributes write them ("values",
// "tableValues", "kernelMatrix", "order", "radius" ...): decimals
// separated by blanks and at most one comma.
#pragma once

#include <cstddef>
#include <vector>

namespace dorlin {

// The numbers of `text`, at most `limit` of them; false (and whatever was
// read) when something that is not a number stands between them or the
// list is longer than the limit.
bool read_number_list(const char* text, std::vector<double>& numbers, std::size_t limit);

} // namespace dorlin
