#include "compile/document_compiler.hpp"

#include "compile/compiled_patterns.hpp"
#include "compile/picture_document.hpp"
#include "compile/render_tree_builder.hpp"
#include "compile/tree_compiler.hpp"
#include "document/document_root.hpp"

namespace dorlin {

void load_document(document_root& root, const char* path)
{
    root.load(path, &picture_documents(), std::make_unique<compiled_patterns>());
}

std::unique_ptr<render_tree> compile_document(document_root& root)
{
    render_tree_builder builder;
    tree_compiler compiler(builder, root.attributes(), root.elements(), root.paths());
    root.walk(compiler);
    return builder.finish();
}

} // namespace dorlin
