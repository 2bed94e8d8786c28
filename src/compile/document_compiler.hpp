// A document read for drawing: loaded with the compile's reader of the
// documents it shows as pictures and its keeper of pattern contents, and
// compiled by one paint walk over all of it into a render tree that draws
// it.
#pragma once

#include "compile/render_tree.hpp"

#include <memory>

namespace dorlin {

class document_root;

// Reads the file into the root (document_root::load), compiling the
// contents of its patterns as the prepare pass reaches them.
void load_document(document_root& root, const char* path);

// Places the transform origins that are in their elements' own boxes
// (compile/box_origins), over the whole loaded document.
void place_box_origins(document_root& root);

std::unique_ptr<render_tree> compile_document(document_root& root);

} // namespace dorlin
