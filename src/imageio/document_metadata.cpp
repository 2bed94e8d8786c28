#include "imageio/document_metadata.hpp"

namespace dorlin::imageio {

void describe_document(const image& document, OIIO::ImageSpec& s)
{
    s.attribute("oiio:ColorSpace", "sRGB");
    const agg::rect_d& box = document.texture_box();
    const float texture_box[4] = {float(box.x1), float(box.y1), float(box.x2), float(box.y2)};
    s.attribute("dorlin:texture_box", OIIO::TypeDesc(OIIO::TypeDesc::FLOAT, 4), texture_box);
    // A reported size places the texture box at the origin, width by height.
    if (document.has_document_size()) {
        s.attribute("dorlin:width", float(box.x2));
        s.attribute("dorlin:height", float(box.y2));
    }
}

} // namespace dorlin::imageio
