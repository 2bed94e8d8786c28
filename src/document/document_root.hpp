// The root of one document: row 0 of the element table, named "~root", and
// the owner of the document's path storage, attribute table and element
// table. Every element of the loaded file is its descendant. The root never
// visits its descendants through `visit`; its owner walks them with `walk`.
#pragma once

#include "document/element_table.hpp"
#include "document/attribute_table.hpp"
#include "document/elements/structure/group_element.hpp"
#include "document/pattern_contents.hpp"
#include "base/path_storage.hpp"

#include <cstddef>
#include <memory>

namespace dorlin {

class document_picture_reader;
struct open_document;

class document_root : public group_element {
public:
    document_root() : group_element(nullptr, 0) {}
    // Gives up its own row first: the root is not destroyed through it.
    ~document_root() override;

    // Reads the file into the tree and runs the prepare pass once; the
    // documents it shows as pictures are read by `document_pictures` (none
    // without it), the contents of its patterns are made and kept by
    // `patterns` (without it no pattern paints). Raises document_error;
    // elements read before a failure stay in the tree.
    void load(const char* path, const document_picture_reader* document_pictures = nullptr,
              std::unique_ptr<pattern_contents> patterns = nullptr);
    // Reads document text shown as a picture by another document, whose
    // loads in progress are `outer` (document_loader::load_text).
    void load_text(const open_document* outer, const char* name, const char* file, const char* folder,
                   const char* data, std::size_t size, std::unique_ptr<pattern_contents> patterns = nullptr);

    // Visits the root's descendants in order, each top-level element once.
    unsigned walk(visit_context& context);

    // Walks up to the root stop here: the root hands its tables (and, for
    // a canvas that resolves attributes, its path storage) to the context.
    unsigned visit(visit_context& context) override;
    const char* name() const override { return "root"; }
    element_kind kind() const override { return element_kind::root; }

    // The most probes per sample the wrapper read asks for (1: none;
    // wrapper_sampling.hpp).
    int sampling_anisotropy() const { return sampling_anisotropy_; }

    // The root has at least one descendant.
    bool has_descendants() const { return index() != -1 && last_index() != index(); }

    path_storage& paths() { return paths_; }
    attribute_table& attributes() { return attributes_; }
    const attribute_table& attributes() const { return attributes_; }
    element_table& elements() { return elements_; }
    const element_table& elements() const { return elements_; }
    // The keeper of pattern contents the document was loaded with, if any.
    const pattern_contents* patterns() const { return patterns_.get(); }

private:
    // The prepare pass over what was loaded.
    void prepare();

    path_storage paths_;
    attribute_table attributes_;
    element_table elements_;
    int sampling_anisotropy_ = 1;
    std::unique_ptr<pattern_contents> patterns_;
};

} // namespace dorlin
