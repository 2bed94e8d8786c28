// A document shown as a picture by another: read by the same loader into
// tables of its own, prepared, measured as a texture's document is, and
// compiled into its own render tree, once. The tree is drawn into the
// showing element's viewport; it reads this document's path storage, so
// the tree is handed out tied to the whole object.
#pragma once

#include "compile/render_tree.hpp"
#include "document/document_picture.hpp"
#include "document/document_root.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace dorlin {

class picture_document : public document_picture {
public:
    // The document in `bytes`, as document_picture_reader::read says; the
    // documents it shows in turn are read the same way.
    static std::shared_ptr<const picture_document> read(const open_document* outer, const char* name,
                                                        const char* file, const char* folder,
                                                        const std::vector<std::uint8_t>& bytes);

    // The compiled drawing of a picture this layer read, keeping it alive;
    // null for any other.
    static std::shared_ptr<const render_tree> tree_of(const std::shared_ptr<const document_picture>& picture)
    {
        auto d = std::dynamic_pointer_cast<const picture_document>(picture);
        return d ? std::shared_ptr<const render_tree>(d, d->tree_.get()) : nullptr;
    }

private:
    void measure();

    document_root root_;
    std::unique_ptr<render_tree> tree_;
};

// The reader that the compile hands the loader: it reads documents shown
// as pictures into picture_documents.
const document_picture_reader& picture_documents();

} // namespace dorlin
