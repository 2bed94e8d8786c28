#include "compile/fragment_measure.hpp"

#include "base/geometry_reader.hpp"
#include "base/path_extent.hpp"

#include <agg_conv_curve.h>
#include <agg_conv_transform.h>

namespace dorlin {

namespace {

// The measuring pass over a fragment: the box of every path's flattened
// curve moved to the device, as the walk measured it.
class fragment_measure {
public:
    explicit fragment_measure(const render_tree& tree) : tree_(tree) {}

    void node(std::uint32_t index, const agg::trans_affine& base, const agg::trans_affine* replacement)
    {
        const render_node& n = tree_.node(index);
        switch (n.kind) {
        case node_kind::draw: {
            const draw_item& item = tree_.item(n.payload);
            agg::trans_affine total = replacement ? *replacement : item.element_transform;
            total.multiply(base);
            path(item, total);
            break;
        }
        case node_kind::group: {
            agg::trans_affine m = replacement ? *replacement : n.transform;
            m *= base;
            children(n, m);
            break;
        }
        case node_kind::reference: children(tree_.node(n.payload), base); break;
        default: children(n, base); break;
        }
    }

    void children(const render_node& n, const agg::trans_affine& base)
    {
        for (std::uint32_t k = 0; k < n.child_count; ++k) node(tree_.child(n, k), base, nullptr);
    }

    agg::rect_d box() const { return agg::rect_d(box_.x1, box_.y1, box_.x2, box_.y2); }

private:
    void path(const draw_item& item, const agg::trans_affine& total)
    {
        // Geometry that is not all numbers widens nothing, and huge geometry
        // is flattened no finer than the canvases ever draw it.
        const path_extent& extent = item.extent;
        if (!extent.finite || !extent.control_box.transformed(total).finite()) return;
        reader_.attach(item.geometry);
        curve_.approximation_scale(flattening_scale(1.0, extent.control_box.extent()));
        agg::trans_affine matrix = total;
        agg::conv_transform<agg::conv_curve<geometry_reader>> moved(curve_, matrix);
        path_box local;
        double x = 0.0, y = 0.0;
        unsigned cmd;
        moved.rewind(item.geometry.start);
        do {
            cmd = moved.vertex(&x, &y);
            if (agg::is_vertex(cmd)) local.add(x, y);
        } while (!agg::is_stop(cmd));
        box_ = united(box_, local);
    }

    const render_tree& tree_;
    geometry_reader reader_;
    agg::conv_curve<geometry_reader> curve_{reader_};
    path_box box_;
};

} // namespace

agg::rect_d measure_fragment(const render_tree& tree, std::uint32_t fragment, const agg::trans_affine& replacement)
{
    fragment_measure m(tree);
    const render_node& root = tree.node(fragment);
    // Measuring starts from the identity, with the element's own transform
    // replaced.
    const agg::trans_affine identity;
    for (std::uint32_t k = 0; k < root.child_count; ++k)
        m.node(tree.child(root, k), identity, k == 0 ? &replacement : nullptr);
    return m.box();
}

} // namespace dorlin
