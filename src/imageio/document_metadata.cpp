/*
 * Copies the document's geometry into attributes of the caller's spec; size and view box are added
 * only when the document has them.
 */
#include "imageio/document_metadata.hpp"

namespace dorlin::imageio {

void describe_document(const image& document, OIIO::ImageSpec& s)
{
    s.attribute("oiio:ColorSpace", "sRGB");
    const agg::rect_d& box = document.texture_box();
    const float texture_box[4] = {float(box.x1), float(box.y1), float(box.x2), float(box.y2)};
    s.attribute("dorlin:texture_box", OIIO::TypeDesc(OIIO::TypeDesc::FLOAT, 4), texture_box);
    if (document.has_document_size()) {
        s.attribute("dorlin:width", float(document.document_width()));
        s.attribute("dorlin:height", float(document.document_height()));
    }
    // The view box frames the texture when the document gives one.
    if (document.has_view_box()) {
        const agg::rect_d& v = document.view_box();
        // Given as corner, width and height, unlike the texture box's two corners: (10, 20) to
        // (110, 70) becomes 10, 20, 100, 50.
        const float view_box[4] = {float(v.x1), float(v.y1), float(v.x2 - v.x1), float(v.y2 - v.y1)};
        s.attribute("dorlin:viewBox", OIIO::TypeDesc(OIIO::TypeDesc::FLOAT, 4), view_box);
    }
}

} // namespace dorlin::imageio
