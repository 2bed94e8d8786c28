// Which files the image reader claims: an SVG document (its root element
// is svg) or a texture wrapper (an element inside its root reads another
// file through tex:src). Any other XML is left to other readers, since the
// wrapper's extension is the one every XML file has.
#pragma once

#include <cstddef>

namespace dorlin::imageio {

// A wrapper whose tex:src comes later than this in the file is not claimed:
// deciding must not read a large XML file to its end.
constexpr std::size_t claim_read_limit = std::size_t(1) << 20;

// The path names a regular file that is one of the two kinds. Reads only
// as far as the answer needs; a file malformed before that is not claimed.
bool is_texture_document(const char* path);

} // namespace dorlin::imageio
