#include "render/effects/effect_work.hpp"

#include "render/effects/effect_steps.hpp"
#include "render/effects/req_filter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace dorlin {
namespace {

// Past this many nodes under effects and references the level is taken to
// be as busy as it can be: the walk itself must stay short.
constexpr std::size_t visit_bound = std::size_t(1) << 21;
// Tiles are added up in cells of at most this many a side; a cell of
// several tiles counts all their effects, which only overstates the work.
constexpr int most_cells = 64;
// Coarseness 1, 2, 4 ... 2^20.
constexpr int scales = 21;

class work_walk {
public:
    work_walk(const effect_work_options& o) : o_(o)
    {
        const int tiles = std::max(1, int(std::ceil(o.side / o.tile_side)));
        cells_ = std::min(tiles, most_cells);
        cell_ = o.side / cells_;
        for (auto& s : steps_) s.assign(std::size_t(cells_ + 1) * std::size_t(cells_ + 1), 0.0);
        square_ = path_box{0.0, 0.0, o.side, o.side};
    }

    void node(const render_tree& tree, std::uint32_t index, const agg::trans_affine& base)
    {
        if (++visits_ > visit_bound) return;
        const render_node& n = tree.node(index);
        // What is bounded holds no effect.
        if (n.bounded) return;
        switch (n.kind) {
        case node_kind::container:
        case node_kind::viewport_clip: children(tree, n, base); break;
        case node_kind::group: {
            agg::trans_affine m = n.transform;
            m *= base;
            children(tree, n, m);
            break;
        }
        case node_kind::draw: break;
        case node_kind::effect: effect(tree, n, base); break;
        case node_kind::reference: children(tree, tree.node(n.payload), base); break;
        case node_kind::document: {
            const document_use& use = tree.document(n.payload);
            if (!use.tree) break;
            agg::trans_affine m = n.transform;
            m *= base;
            node(*use.tree, render_tree::root, m);
            break;
        }
        }
    }

    bool overflowed() const { return visits_ > visit_bound; }

    // At coarseness 2^scale.
    double busiest(int scale) const
    {
        // The cells' sums from the corners' differences.
        std::vector<double> sums(steps_[std::size_t(scale)]);
        const int n = cells_ + 1;
        double most = 0.0;
        for (int y = 0; y < cells_; ++y)
            for (int x = 0; x < cells_; ++x) {
                double& v = sums[std::size_t(y * n + x)];
                if (x > 0) v += sums[std::size_t(y * n + x - 1)];
                if (y > 0) v += sums[std::size_t((y - 1) * n + x)];
                if (x > 0 && y > 0) v -= sums[std::size_t((y - 1) * n + x - 1)];
                most = std::max(most, v);
            }
        return most;
    }

private:
    void children(const render_tree& tree, const render_node& n, const agg::trans_affine& base)
    {
        for (std::uint32_t k = 0; k < n.child_count && !overflowed(); ++k) node(tree, tree.child(n, k), base);
    }

    void effect(const render_tree& tree, const render_node& n, const agg::trans_affine& base)
    {
        const effect_use& use = tree.effect(n.payload);
        if (use.program && !use.program->hides_element && !reads_background(use.program->plan))
            count(tree, n, use, base);
        children(tree, n, base);
        if (use.content >= 0) children(tree, tree.node(std::uint32_t(use.content)), base);
    }

    // The effect's region on the level: its own box, the bounds of what
    // it draws, or else the whole level.
    path_box region(const render_tree& tree, const render_node& n, const effect_use& use,
                    const agg::trans_affine& base) const
    {
        const effect_frame& frame = use.program->frame;
        if (!frame.region_is_drawing) {
            path_box outer;
            if (!req_filter::outer_device_region(frame, use.target, base, outer)) return {};
            return outer.finite() ? outer : square_;
        }
        path_box all;
        if (!drawn_device_bounds(tree, n, base, all)) return square_;
        agg::trans_affine to_device = use.target.transform;
        to_device *= base;
        return req_filter::grown_by_reach(frame, to_device, all.grown(1.0));
    }

    void count(const render_tree& tree, const render_node& n, const effect_use& use, const agg::trans_affine& base)
    {
        const effect_program& program = *use.program;
        path_box r = region(tree, n, use, base);
        if (r.empty()) return;
        // How far the steps read, in device pixels.
        double rx = 0.0, ry = 0.0;
        if (program.plan.graph) {
            agg::trans_affine device;
            if (program.frame.content_units == effect_units::object_bounding_box) {
                const agg::rect_d& b = use.target.box;
                device = agg::trans_affine(b.x2 - b.x1, 0.0, 0.0, b.y2 - b.y1, b.x1, b.y1);
            }
            device *= use.target.transform;
            device *= base;
            for (const effect_step& s : program.plan.steps) {
                const pixel_reach reach = step_reach(s, device);
                rx += std::isfinite(reach.x) ? std::fabs(reach.x) : o_.side;
                ry += std::isfinite(reach.y) ? std::fabs(reach.y) : o_.side;
            }
            rx = std::min(rx, o_.side);
            ry = std::min(ry, o_.side);
        }
        // Only the part within reach of the level's tiles is ever drawn.
        const double margin = o_.tile_window - o_.tile_side;
        const path_box reached{std::max(r.x1, -rx - margin), std::max(r.y1, -ry - margin),
                               std::min(r.x2, o_.side + rx + margin), std::min(r.y2, o_.side + ry + margin)};
        if (reached.empty()) return;
        // One tile's render computes the part of the region about its
        // window grown by the reach.
        const double w = std::min(reached.x2 - reached.x1 + 1.0, o_.tile_window + 2 * rx + 2.0);
        const double h = std::min(reached.y2 - reached.y1 + 1.0, o_.tile_window + 2 * ry + 2.0);
        // Each step works over the buffer, and the element (and the
        // effect's content) is drawn into one first; a step in another
        // colour space converts what it reads, and the result is
        // converted back.
        double passes = double(program.plan.steps.size()) + 1.0 + (program.reads_content ? 1.0 : 0.0);
        for (const color_space space : program.plan.spaces)
            if (space != color_space::srgb) ++passes;
        if (!program.plan.spaces.empty() && program.plan.spaces.back() != color_space::srgb) ++passes;
        add(reached.grown(margin).grown(std::max(rx, ry)), w, h, passes);
    }

    // To every cell the box reaches, at each coarseness, the buffer pixels
    // of a part of w x h device pixels, no longer a side than a buffer may
    // be, times the passes over them.
    void add(const path_box& b, double w, double h, double passes)
    {
        auto cell = [&](double v) { return int(std::clamp(std::floor(v / cell_), 0.0, double(cells_ - 1))); };
        if (b.x2 < 0 || b.y2 < 0 || b.x1 > o_.side || b.y1 > o_.side) return;
        const int x1 = cell(b.x1), y1 = cell(b.y1), x2 = cell(b.x2) + 1, y2 = cell(b.y2) + 1;
        const int n = cells_ + 1;
        for (int scale = 0; scale < scales; ++scale) {
            const double f = std::ldexp(1.0, scale);
            const double side = req_filter::max_region_side;
            const double work = std::min(std::ceil(w / f), side) * std::min(std::ceil(h / f), side) * passes;
            std::vector<double>& steps = steps_[std::size_t(scale)];
            steps[std::size_t(y1 * n + x1)] += work;
            steps[std::size_t(y1 * n + x2)] -= work;
            steps[std::size_t(y2 * n + x1)] -= work;
            steps[std::size_t(y2 * n + x2)] += work;
        }
    }

    const effect_work_options& o_;
    int cells_ = 1;
    double cell_ = 1.0;
    path_box square_;
    // Per coarseness 2^k, the differences of the cells' sums at their
    // corners.
    std::array<std::vector<double>, scales> steps_;
    std::size_t visits_ = 0;
};

} // namespace

bool reads_background(const filter_plan& plan)
{
    for (const std::vector<int>& inputs : plan.inputs)
        for (int from : inputs)
            if (from == filter_source::background_image || from == filter_source::background_alpha) return true;
    return false;
}

bool drawn_device_bounds(const render_tree& tree, const render_node& body, const agg::trans_affine& base,
                         path_box& device)
{
    device = path_box{};
    for (std::uint32_t k = 0; k < body.child_count; ++k) {
        const render_node& c = tree.node(tree.child(body, k));
        if (!c.bounded) return false;
        if (c.bounds.empty()) continue;
        const path_box d = c.bounds.transformed(base);
        if (!d.finite()) return false;
        device = united(device, d);
    }
    return true;
}

int level_effect_coarseness(const render_tree& tree, const agg::trans_affine& to_level,
                            const effect_work_options& options)
{
    work_walk walk(options);
    walk.node(tree, render_tree::root, to_level);
    int scale = scales - 1;
    if (!walk.overflowed())
        for (int k = 0; k < scales; ++k)
            if (walk.busiest(k) <= options.budget) {
                scale = k;
                break;
            }
    return 1 << scale;
}

} // namespace dorlin
