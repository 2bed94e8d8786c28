// A pattern made ready for one use: its compiled content, the tile and the
// content's place in it as placed on the element's box, the pattern
// transform and the opacity of the use. Each draw renders one cell of the
// content at the device resolution of that draw into an image of its own
// and repeats it with its interpolator and span generator on the stack, so
// draws share nothing mutable.
#pragma once

#include "compile/paint_source.hpp"
#include "compile/render_tree.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

#include <memory>

namespace dorlin {

struct pattern_placement {
    agg::rect_d tile{0, 0, -1, -1};     // in tile space
    agg::trans_affine content_to_tile;  // content units onto tile space
    agg::trans_affine tile_to_user;     // the pattern transform
};

class pattern_paint : public paint_source {
public:
    pattern_paint(std::shared_ptr<const render_tree> content, const pattern_placement& placement, double opacity)
        : content_(std::move(content)), placement_(placement), opacity_(opacity)
    {
    }

    void paint(span_target& target, const agg::trans_affine& current) const override;

    const render_tree* content() const { return content_.get(); }
    const pattern_placement& placement() const { return placement_; }

private:
    std::shared_ptr<const render_tree> content_;
    pattern_placement placement_;
    double opacity_;
};

} // namespace dorlin
