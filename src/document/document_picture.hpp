// A document that another shows as a picture, as the document model knows
// it: the rectangle of its space it shows and the size it asks for. The
// layer that compiles documents reads such documents, through the reader
// the outermost document's loader was given, and draws them.
#pragma once

#include <agg_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace dorlin {

struct open_document;

class document_picture {
public:
    document_picture() = default;
    document_picture(const document_picture&) = delete;
    document_picture& operator=(const document_picture&) = delete;
    virtual ~document_picture() = default;

    // The rectangle of the document's space the picture shows: the
    // outermost svg's view box, else its width and height, else what it
    // draws.
    const agg::rect_d& box() const { return box_; }
    // The size it asks for: its width and height when it gives both, else
    // the box's.
    double width() const { return width_; }
    double height() const { return height_; }

protected:
    void set_frame(const agg::rect_d& box, double width, double height)
    {
        box_ = box;
        width_ = width;
        height_ = height;
    }

private:
    agg::rect_d box_{0, 0, -1, -1};
    double width_ = 0;
    double height_ = 0;
};

class document_picture_reader {
public:
    virtual ~document_picture_reader() = default;
    // The document in `bytes`, read inside the loads `outer`; null when it
    // fails to load (a picture that can't be read shows nothing and fails
    // nothing) or draws nothing. `name` is what messages call it, `file`
    // the resolved path of the file read (empty for none), `folder` where
    // its relative references lead.
    virtual std::shared_ptr<const document_picture> read(const open_document* outer, const char* name,
                                                         const char* file, const char* folder,
                                                         const std::vector<std::uint8_t>& bytes) const = 0;
};

} // namespace dorlin
