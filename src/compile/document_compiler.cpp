/*
 * Loads a document with the keeper that compiles its patterns, places the box origins, and draws
 * the whole of it into a render tree by one walk.
 */
#include "compile/document_compiler.hpp"

#include "compile/box_origins.hpp"
#include "compile/compiled_patterns.hpp"
#include "compile/picture_document.hpp"
#include "compile/render_tree_builder.hpp"
#include "compile/tree_compiler.hpp"
#include "document/document_root.hpp"
#include "document/visit_context.hpp"

namespace dorlin {

void load_document(document_root& root, const char* path)
{
    root.load(path, &picture_documents(), std::make_unique<compiled_patterns>());
    // Needs the element table that loading fills.
    place_box_origins(root);
}

void place_box_origins(document_root& root)
{
    const prepare_context rows(&root.attributes(), &root.elements(), nullptr);
    // The range includes its last row, hence the size less one.
    place_box_origins(rows, 0, int(root.elements().size()) - 1);
}

std::unique_ptr<render_tree> compile_document(document_root& root)
{
    render_tree_builder builder;
    tree_compiler compiler(builder, root.attributes(), root.elements(), root.paths());
    root.walk(compiler);
    return builder.finish();
}

} // namespace dorlin
