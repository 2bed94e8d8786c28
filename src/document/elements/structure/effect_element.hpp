// Base of the elements of the effect family: filters, masks,
// clip paths and group opacity. A graphic element's effect chain hands
// itself to them; they draw it through a canvas of their own whose current
// effect is themselves, so the element's visit continues inward.
#pragma once

#include "document/elements/structure/element.hpp"

#include <agg_trans_affine.h>

namespace dorlin {

class canvas;
class graphic_element;

class effect_element : public element {
public:
    using element::element;

    bool in_family(element_family f) const override { return f == element_family::effect; }

    // Renders the element through this effect onto the canvas; cover 1..255.
    virtual void render_with_effect(graphic_element& target, canvas& on, unsigned cover) = 0;
    // Walks the effect's own content (the shapes of a clip path or a mask)
    // through the canvas.
    virtual void draw_content(canvas& on) = 0;
    // Where the content sits within the effect's units (a clip path's own
    // "transform"); the identity for the others.
    virtual agg::trans_affine content_transform() const { return agg::trans_affine(); }
    // The effect that scales this effect's coverage (a clip path's own
    // "clip-path", a mask's own "mask"), -1 for none.
    virtual int content_clip_path() const { return -1; }
    // Whether the effect's own content is being drawn at this moment of
    // the walk, so that applying it again would recurse.
    virtual bool drawing_own_content() const { return false; }

    // Set once the effect is resolved after loading; the chain ignores an
    // effect that is not ready.
    bool ready() const { return ready_; }
    void set_ready(bool on) { ready_ = on; }

private:
    bool ready_ = false;
};

} // namespace dorlin
