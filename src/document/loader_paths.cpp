// Path data and point lists go into the document's shared path storage
// through the loader's one tokenizer.
#include "document/document_loader.hpp"

namespace dorlin {

unsigned document_loader::parse_d(const char* text) { return dorlin::parse_d(tokenizer_, paths_, text); }

unsigned document_loader::parse_points(const char* text, bool close)
{
    return dorlin::parse_points(tokenizer_, paths_, text, close);
}

} // namespace dorlin
