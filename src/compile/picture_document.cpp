#include "compile/picture_document.hpp"

#include "compile/document_compiler.hpp"
#include "document/document_loader.hpp"
#include "compile/bbox_canvas.hpp"
#include "base/exception.hpp"

#include <cmath>

namespace dorlin {

std::shared_ptr<const picture_document> picture_document::read(const open_document* outer, const char* name,
                                                               const char* file, const char* folder,
                                                               const std::vector<std::uint8_t>& bytes)
{
    auto made = std::make_shared<picture_document>();
    try {
        made->root_.load_text(outer, name, file, folder, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    } catch (const document_error&) {
        return nullptr;
    }
    if (!made->root_.has_descendants()) return nullptr;
    made->measure();
    const double w = made->box_.x2 - made->box_.x1, h = made->box_.y2 - made->box_.y1;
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
    if (canvas.has_document_box()) box_ = canvas.document_box();
    else if (sized) box_ = agg::rect_d(0, 0, canvas.document_width(), canvas.document_height());
    else box_ = canvas.box();
    width_ = sized ? canvas.document_width() : box_.x2 - box_.x1;
    height_ = sized ? canvas.document_height() : box_.y2 - box_.y1;
}

} // namespace dorlin
