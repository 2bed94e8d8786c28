// The compile of a whole loaded document: one paint walk over all of it
// into a render tree that draws it.
#pragma once

#include "compile/render_tree.hpp"

#include <memory>

namespace dorlin {

class document_root;

std::unique_ptr<render_tree> compile_document(document_root& root);

} // namespace dorlin
