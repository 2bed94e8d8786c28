// "feImage": a picture as the step's result. Its reference names either an
// element of the document, drawn as a use would draw it, in the user space
// of the filtered element, cut to the step's subregion; or a picture (a
// file or a data reference, read as an image element reads one), fitted
// into the subregion by preserveAspectRatio. A reference that finds
// nothing leaves the result transparent black.
//
// An element is compiled with the filter's content: each feImage of the
// filter adds one piece to it, in order, which its step draws through the
// effect's place. A picture is decoded once while loading.
#pragma once

#include "document/picture_loading.hpp"
#include "document/elements/effects/filter_primitive.hpp"
#include "syntax/viewport_reader.hpp"

namespace dorlin {

class fe_image : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    // "xlink:href" ("#id" an element, anything else a picture) and
    // "preserveAspectRatio"; the rest as any step.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // Makes the use that draws a referenced element, as its child.
    void end_element(loader_services& loader) override;
    // Drawing the filter's content, the element's piece of it.
    unsigned visit(visit_context& context) override;
    const char* name() const override { return "feImage"; }
    element_kind kind() const override { return element_kind::fe_image; }
    bool reads_whole_reference() const override { return true; }
    int input_count() const override { return 0; }

    // The element referred to, -1 for none; the decoded picture, null for
    // none.
    int reference() const { return reference_; }
    const std::shared_ptr<const raster_picture>& picture() const { return picture_; }
    const aspect_ratio& ratio() const { return ratio_; }

private:
    int reference_ = -1;
    std::shared_ptr<const raster_picture> picture_;
    aspect_ratio ratio_;
};

} // namespace dorlin
