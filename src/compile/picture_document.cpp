/*
 * Turns the bytes of a document used as a picture into a measured, compiled drawing, or into null
 * when there is nothing usable to show. The reader object only forwards to the static read, which
 * loads into a fresh object, measures it, and compiles last, so a tree exists only for a document
 * whose box has an area.
 */
#include "compile/picture_document.hpp"

#include "compile/compiled_patterns.hpp"
#include "compile/document_compiler.hpp"
#include "document/document_loader.hpp"
#include "compile/bbox_canvas.hpp"
#include "base/exception.hpp"

#include <cmath>

namespace dorlin {

namespace {

class picture_document_reader final : public document_picture_reader {
public:
    std::shared_ptr<const document_picture> read(const open_document* outer, const char* name, const char* file,
                                                 const char* folder,
                                                 const std::vector<std::uint8_t>& bytes) const override
    {
        return picture_document::read(outer, name, file, folder, bytes);
    }
};

} // namespace

const document_picture_reader& picture_documents()
{
    // The reader holds no state, so one instance serves all callers, and the reference stays valid
    // after the call.
    static const picture_document_reader reader;
    return reader;
}

std::shared_ptr<const picture_document> picture_document::read(const open_document* outer, const char* name,
                                                               const char* file, const char* folder,
                                                               const std::vector<std::uint8_t>& bytes)
{
    auto made = std::make_shared<picture_document>();
    try {
        made->root_.load_text(outer, name, file, folder, reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                              std::make_unique<compiled_patterns>());
    } catch (const document_error&) {
        // Only document_error turns into null here; other exceptions pass on to the caller.
        return nullptr;
    }
    if (!made->root_.has_descendants()) return nullptr;
    place_box_origins(made->root_);
    made->measure();
    const double w = made->box().x2 - made->box().x1, h = made->box().y2 - made->box().y1;
    // An inverted box, say x from 0 to -1, gives a width of -1 and is refused just as a zero or
    // infinite one is.
    if (!(std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0)) return nullptr;
    made->tree_ = compile_document(made->root_);
    return made;
}

void picture_document::measure()
{
    bbox_canvas canvas;
    canvas.set_path_storage(&root_.paths());
    root_.walk(canvas);
    const bool sized = canvas.document_width() > 0 && canvas.document_height() > 0;
    agg::rect_d box = canvas.box();
    // A document box wins over the stated size for the box, but not for the frame's size: a box 24
    // wide with a stated 48 by 48 keeps both. A size counts only when width and height are both
    // positive; otherwise the walked box supplies it.
    if (canvas.has_document_box()) box = canvas.document_box();
    else if (sized) box = agg::rect_d(0, 0, canvas.document_width(), canvas.document_height());
    set_frame(box, sized ? canvas.document_width() : box.x2 - box.x1, sized ? canvas.document_height() : box.y2 - box.y1);
}

} // namespace dorlin
