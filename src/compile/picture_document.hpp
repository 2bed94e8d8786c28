// A document shown as a picture by another: read by the same loader into
// tables of its own, prepared, measured as a texture's document is, and
// compiled into its own render tree, once. The tree is drawn into the
// showing element's viewport; it reads this document's path storage, so
// the tree is handed out tied to the whole object.
#pragma once

#include "document/document_root.hpp"
#include "compile/render_tree.hpp"

#include <agg_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace dorlin {

struct open_document;

class picture_document {
public:
    picture_document() = default;
    picture_document(const picture_document&) = delete;
    picture_document& operator=(const picture_document&) = delete;

    // The document in `bytes`, read inside the loads `outer`; null when it
    // fails to load (its message is dropped: a picture that can't be read
    // shows nothing and fails nothing) or draws nothing.
    // `file` is the resolved path of the file read, empty for none.
    static std::shared_ptr<const picture_document> read(const open_document* outer, const char* name,
                                                        const char* file, const char* folder,
                                                        const std::vector<std::uint8_t>& bytes);

    // The rectangle of the document's space the picture shows: the
    // outermost svg's view box, else its width and height, else what it
    // draws.
    const agg::rect_d& box() const { return box_; }
    // The size it asks for: its width and height when it gives both, else
    // the box's.
    double width() const { return width_; }
    double height() const { return height_; }

    // The compiled drawing, keeping this object alive.
    static std::shared_ptr<const render_tree> tree_of(const std::shared_ptr<const picture_document>& d)
    {
        return std::shared_ptr<const render_tree>(d, d->tree_.get());
    }

private:
    void measure();

    document_root root_;
    std::unique_ptr<render_tree> tree_;
    agg::rect_d box_{0, 0, -1, -1};
    double width_ = 0;
    double height_ = 0;
};

} // namespace dorlin
