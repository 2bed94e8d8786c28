#include "compile/tree_compiler.hpp"

#include "document/attribute_table.hpp"
#include "document/elements/structure/effect_element.hpp"
#include "document/element_table.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "document/elements/structure/marker_element.hpp"
#include "document/elements/structure/opacity_element.hpp"
#include "document/elements/structure/group_element.hpp"
#include "document/elements/effects/filter_element.hpp"
#include "compile/element_bounds.hpp"
#include "compile/compiled_effect.hpp"
#include "compile/paint_placement.hpp"
#include "compile/picture_document.hpp"
#include "document/reference_budget.hpp"
#include "base/path_extent.hpp"
#include "base/geometry_reader.hpp"

#include <agg_basics.h>
#include <agg_math_stroke.h>

#include <algorithm>
#include <iterator>

namespace dorlin {

namespace {

// Holds a canvas's record, paint transform and current effect for a scope
// in which the walk draws something in another state.
class saved_state {
public:
    explicit saved_state(canvas& c)
        : canvas_(c), record_(c.record()), paint_(c.paint_transform()), effect_(c.current_effect()),
          base_(c.base_transform())
    {
    }
    ~saved_state()
    {
        canvas_.record() = record_;
        canvas_.canvas::set_paint_transform(paint_);
        canvas_.set_current_effect(effect_);
        canvas_.set_base_transform(base_);
    }
    saved_state(const saved_state&) = delete;
    saved_state& operator=(const saved_state&) = delete;

private:
    canvas& canvas_;
    attribute_record record_;
    const agg::trans_affine* paint_;
    int effect_;
    agg::trans_affine base_;
};

} // namespace

tree_compiler::tree_compiler(render_tree_builder& builder, visit_mode mode) : canvas(mode), builder_(builder) {}

tree_compiler::tree_compiler(render_tree_builder& builder, attribute_table& attributes, element_table& elements,
                             const path_storage& storage)
    : canvas(visit_mode::paint, &attributes, &elements), builder_(builder)
{
    set_path_storage(&storage);
}

unsigned tree_compiler::copy_outline(unsigned start)
{
    glyph_storage& glyphs = builder_.glyphs();
    const unsigned first = glyphs.start_new_path();
    vertex_source* source = path_source();
    source->rewind(start);
    double x = 0.0, y = 0.0;
    for (unsigned cmd; !agg::is_stop(cmd = source->vertex(&x, &y));) glyphs.vertices().add_vertex(x, y, cmd);
    return first;
}

void tree_compiler::draw_path(unsigned start, const agg::trans_affine& element_transform, attribute_record& a)
{
    // A hidden shape still has its box (bounds walks measure it), but
    // leaves no pixel and adds nothing to a clip.
    if (mode() == visit_mode::paint && a.code(slot::visibility) != 0) return;
    builder_.add_draw(item_of(start, element_transform, a));
}

void tree_compiler::draw_image(unsigned start, const agg::trans_affine& element_transform, attribute_record& a,
                               const placed_image& image)
{
    if (mode() != visit_mode::paint) {
        draw_path(start, element_transform, a);
        return;
    }
    // A picture is not geometry: it adds nothing to a clip path.
    if (geometry_only() || a.code(slot::visibility) != 0) return;
    if (image.document) {
        std::shared_ptr<const render_tree> tree = picture_document::tree_of(image.document);
        if (!tree) return;
        builder_.open_group(element_transform);
        builder_.add_document(std::move(tree), image.document_to_user, image.port);
        builder_.close();
        return;
    }
    if (!image.raster) return;
    // The picture fills its rectangle as the paint of a plain fill.
    draw_item item;
    item.geometry.document = path_storage_in_use();
    item.geometry.start = start;
    {
        geometry_reader source;
        source.attach(item.geometry);
        item.extent = measure_path(source, item.geometry.start);
    }
    item.element_transform = element_transform;
    item.style.fill = true;
    item.style.fill_paint.kind = paint_choice::server;
    paint_source picture{placed_picture{image.raster, image.picture_to_user}};
    item.style.fill_paint.source = builder_.keep(std::make_shared<const paint_source>(std::move(picture)));
    builder_.add_draw(item);
}

draw_item tree_compiler::item_of(unsigned start, const agg::trans_affine& element_transform, const attribute_record& a)
{
    draw_item item;
    if (path_source() == storage_source()) {
        item.geometry.document = path_storage_in_use();
        item.geometry.start = start;
    } else {
        item.geometry.glyphs = &builder_.glyphs();
        item.geometry.start = copy_outline(start);
    }
    {
        geometry_reader source;
        source.attach(item.geometry);
        item.extent = measure_path(source, item.geometry.start);
    }
    item.element_transform = element_transform;

    if (mode() == visit_mode::paint) {
        draw_style& s = item.style;
        s.fill = a.present(slot::fill_on) && a.flag(slot::fill_on);
        s.stroke = a.present(slot::stroke_on) && a.flag(slot::stroke_on);
        s.fill_paint = paint_of(a, slot::fill_kind, slot::fill_colour, slot::fill_opacity, slot::fill_server);
        s.stroke_paint = paint_of(a, slot::stroke_kind, slot::stroke_colour, slot::stroke_opacity, slot::stroke_server);
        s.even_odd = a.code(slot::fill_rule) == agg::fill_even_odd;
        s.clip_even_odd = a.code(slot::clip_rule) == agg::fill_even_odd;
        s.width = a.number(slot::stroke_width);
        s.miter_limit = a.number(slot::stroke_miterlimit);
        s.line_cap = a.code(slot::stroke_linecap);
        // A miter past its limit falls back to a bevel.
        s.line_join = a.code(slot::stroke_linejoin) == agg::miter_join ? int(agg::miter_join_revert)
                                                                        : a.code(slot::stroke_linejoin);
        s.dash_offset = a.number(slot::stroke_dashoffset);
        s.dashes = dashes_of(a);
        s.dashed = s.dashes && s.dashes->usable_for(item.extent.control_length);
    }
    return item;
}

void tree_compiler::begin_viewport_clip(const agg::rect_d& port)
{
    // Measuring walks keep the whole content: a larger box is still a
    // bound of what the clip lets through.
    if (mode() == visit_mode::paint) builder_.open_viewport_clip(path_box{port.x1, port.y1, port.x2, port.y2});
}

void tree_compiler::begin_piece()
{
    if (mode() == visit_mode::paint) builder_.open_group(agg::trans_affine());
}

void tree_compiler::end_piece()
{
    if (mode() == visit_mode::paint) builder_.close();
}

void tree_compiler::end_viewport_clip()
{
    if (mode() == visit_mode::paint) builder_.close();
}

paint_choice tree_compiler::paint_of(const attribute_record& a, int kind_slot, int colour_slot, int opacity_slot,
                                   int server_slot)
{
    paint_choice choice;
    const std::uint32_t kind = a.present(kind_slot) ? a.value(kind_slot) : 0u;
    choice.opacity = a.present(opacity_slot) ? double(a.number(opacity_slot)) : 1.0;
    if (kind == paint_kind::context_fill || kind == paint_kind::context_stroke)
        return lent_.borrow(*this, kind, choice.opacity, paints_, builder_);
    if (paint_kind::names_server(kind)) {
        if (paints_.source_of(*this, a, server_slot, choice.opacity, builder_, choice.source)) {
            choice.kind = paint_choice::server;
            return choice;
        }
        if (kind == paint_kind::server) {
            choice.kind = paint_choice::server; // a missing server without a fallback paints nothing
            return choice;
        }
    }
    const bool current = kind == paint_kind::current_colour || kind == paint_kind::server_or_current;
    const int from = current ? slot::color : colour_slot;
    if ((current || kind == paint_kind::colour || kind == paint_kind::server_or_colour) && a.present(from)) {
        choice.kind = paint_choice::colour;
        choice.argb = a.colour(from);
        choice.opacity = opacity_with_alpha(choice.opacity, agg::int8u(choice.argb >> 24));
    }
    return choice;
}

void tree_compiler::place_paint(const attribute_record& record, graphic_element& owner)
{
    paints_.place(*this, record, owner);
}

paint_choice tree_compiler::element_paint(const attribute_record& a, int on_slot)
{
    if (!(a.present(on_slot) && a.flag(on_slot))) return {};
    if (on_slot == slot::fill_on)
        return paint_of(a, slot::fill_kind, slot::fill_colour, slot::fill_opacity, slot::fill_server);
    return paint_of(a, slot::stroke_kind, slot::stroke_colour, slot::stroke_opacity, slot::stroke_server);
}

const dash_pattern* tree_compiler::dashes_of(const attribute_record& a)
{
    const element* list = element_at(a.present(slot::stroke_dasharray) ? a.index(slot::stroke_dasharray) : 0);
    if (!list) return nullptr;
    auto found = dashes_.find(list);
    if (found != dashes_.end()) return found->second;
    auto dashes = std::make_unique<dash_pattern>();
    dashes->clear();
    // (dash, gap) pairs of the list's own entries; an odd last one is dropped.
    for (int i = list->first_attribute(); i < list->last_attribute(); i += 2) {
        const attribute_entry* dash = attribute_at(i);
        const attribute_entry* gap = attribute_at(i + 1);
        if (dash && gap) dashes->add(value_float(dash->value), value_float(gap->value));
    }
    const dash_pattern* kept = builder_.keep(std::move(dashes));
    dashes_.emplace(list, kept);
    return kept;
}

void tree_compiler::enter_state(const graphic_element& owner) { builder_.open_group(owner.transform()); }

void tree_compiler::leave_state() { builder_.close(); }

void tree_compiler::set_paint_transform(const agg::trans_affine* m)
{
    canvas::set_paint_transform(m);
    if (m) builder_.mark_paint_transform();
}

bool tree_compiler::shared_key::operator<(const shared_key& o) const
{
    if (std::tie(target, text_paint, effect) != std::tie(o.target, o.text_paint, o.effect))
        return std::tie(target, text_paint, effect) < std::tie(o.target, o.text_paint, o.effect);
    if (!std::equal(std::begin(record), std::end(record), std::begin(o.record)))
        return std::lexicographical_compare(std::begin(record), std::end(record), std::begin(o.record),
                                            std::end(o.record));
    return lent < o.lent;
}

tree_compiler::shared_key tree_compiler::key_of(const element& target) const
{
    shared_key key{&target, paint_transform() != nullptr, current_effect(), {}, lent_.stack_id()};
    for (int n = 0; n < slot::record_size; ++n) {
        key.record[2 * n] = std::uint32_t(record().at(n).slot);
        key.record[2 * n + 1] = record().at(n).value;
    }
    return key;
}

int tree_compiler::followed() const { return elements() ? elements()->counters().references_followed : 0; }

bool tree_compiler::place_shared(const element& target)
{
    if (mode() != visit_mode::paint) return false;
    auto found = shared_.find(key_of(target));
    if (found == shared_.end()) return false;
    builder_.add_reference(found->second.fragment);
    if (found->second.borrows) lent_.note_borrowed();
    return true;
}

void tree_compiler::begin_shared(const element& target)
{
    if (mode() != visit_mode::paint) return;
    const std::int32_t fragment = builder_.open_fragment();
    open_shared_.push_back({key_of(target), fragment, followed(), refused_, builder_.effect_count(), lent_.borrowed()});
}

void tree_compiler::end_shared(const element&)
{
    if (mode() != visit_mode::paint || open_shared_.empty()) return;
    const shared_visit v = open_shared_.back();
    open_shared_.pop_back();
    builder_.close();
    // The use draws the fragment where it stands, shared or not.
    builder_.add_reference(v.fragment);
    if (v.followed == followed() && v.refused == refused_ && v.effects == builder_.effect_count())
        shared_.emplace(v.key, kept_fragment{v.fragment, lent_.borrowed() != v.borrowed});
}

const effect_program* tree_compiler::program_of(effect_element& effect, const element& target)
{
    double w = 0.0, h = 0.0;
    const auto* e = kind_cast<const filter_element>(&effect, element_family::filter);
    if (e && e->region_of_viewport()) nearest_viewport_size(target, w, h);
    const auto key = std::make_tuple(static_cast<const effect_element*>(&effect), w, h);
    auto found = programs_.find(key);
    if (found != programs_.end()) return found->second;
    const effect_program* program = builder_.keep(compile_effect(effect, *this, w, h));
    programs_.emplace(key, program);
    return program;
}

std::int32_t tree_compiler::measure_fragment(graphic_element& target)
{
    // As the element's bounds under a matrix are measured: a fresh
    // measuring walk, resolved from the element's ancestors and the element.
    tree_compiler measure(builder_, visit_mode::measure);
    resolve_context resolve(visit_mode::resolve_bounds, measure);
    if (target.parent()) target.parent()->visit_ancestors(resolve);
    target.visit(resolve);
    if (!measure.has_tables()) return -1;
    const std::int32_t fragment = builder_.open_fragment();
    target.visit(measure);
    builder_.close();
    return fragment;
}

void tree_compiler::start_state_of(element& origin)
{
    record().reset();
    {
        resolve_context resolve(visit_mode::resolve_paint, *this);
        origin.visit_ancestors(resolve);
    }
    canvas::set_paint_transform(nullptr);
    set_current_effect(-1);
}

std::int32_t tree_compiler::content_fragment(effect_element& effect)
{
    if (content_depth_ == 0) {
        auto found = contents_.find(&effect);
        if (found != contents_.end()) return found->second;
    }
    // As the content is drawn offscreen: in the state the effect's
    // ancestors give it.
    saved_state saved(*this);
    start_state_of(effect);
    struct restored {
        context_paints& lent;
        context_paints::held stack;
        ~restored() { lent.restore(std::move(stack)); }
    } aside{lent_, lent_.set_aside()};
    const std::int32_t fragment = builder_.open_fragment();
    const agg::trans_affine moved = effect.content_transform();
    if (!moved.is_identity()) builder_.open_group(moved);
    const bool clip = effect.is_a(element_kind::clip_path);
    ++content_depth_;
    clip_depth_ += clip;
    effect.draw_content(*this);
    clip_depth_ -= clip;
    --content_depth_;
    if (!moved.is_identity()) builder_.close();
    builder_.close();
    if (content_depth_ == 0) contents_.emplace(&effect, fragment);
    return fragment;
}

bool tree_compiler::record_effect(effect_element& effect, graphic_element& target, unsigned cover)
{
    record_use(effect, target, cover, effect.index());
    return true;
}

effect_element* tree_compiler::cut_of(const effect_element& effect, bool& loops)
{
    loops = false;
    const int reference = effect.content_clip_path();
    if (reference == -1) return nullptr;
    // A clip path is cut by a clip path, a mask by a mask.
    const element_kind kind = effect.is_a(element_kind::mask) ? element_kind::mask : element_kind::clip_path;
    auto* cut = static_cast<effect_element*>(element_at(reference, kind));
    // A missing clip path cuts nothing, as on any element.
    if (!cut || !cut->ready()) return nullptr;
    // One whose coverage is being compiled further up is ignored there, as
    // if this one had no clip path of its own.
    if (std::find(cutting_.begin(), cutting_.end(), cut) != cutting_.end()) return nullptr;
    if (!reference_budget::take(*this)) {
        reference_refused();
        loops = true;
        return nullptr;
    }
    return cut;
}

void tree_compiler::record_use(effect_element& effect, graphic_element& target, unsigned cover, int place)
{
    cutting_.push_back(&effect);
    struct popped {
        std::vector<const effect_element*>& chain;
        ~popped() { chain.pop_back(); }
    } pop{cutting_};
    effect_use use;
    use.program = program_of(effect, target);
    use.target.box = bounding_box(target);
    use.target.transform = target.transform();
    use.target.cover = cover;
    // The group lays the element on with the element's own blend mode,
    // whether its cover is the element's opacity or an override's.
    if (effect.is_a(element_kind::opacity)) use.target.blend = target.blend();
    if (use.target.blend != blend_mode::normal) builder_.note_blending();
    if (use.program->reads_element_paint) {
        // The element's own style over the state it is drawn in, its
        // servers placed on it as its drawing places them.
        attribute_record own = record();
        target.apply_own_attributes(*this, own);
        place_paint(own, target);
        use.target.fill_paint = element_paint(own, slot::fill_on);
        use.target.stroke_paint = element_paint(own, slot::stroke_on);
    }
    use.measure = measure_fragment(target);
    const std::uint32_t index = builder_.open_effect(use);
    {
        // The element drawn offscreen, in the state the walk brought it to
        // (through a use, the use's), with no paint transform, the chain
        // going on after this effect.
        saved_state saved(*this);
        canvas::set_paint_transform(nullptr);
        // A clip path cut by another is the other applied inside it: the
        // coverages multiply, over the same element.
        bool loops = false;
        if (effect_element* cut = cut_of(effect, loops)) {
            record_use(*cut, target, 255, place);
        } else if (!loops) {
            set_current_effect(place);
            target.visit(*this);
        }
    }
    builder_.close();
    // Only clip paths and masks draw their content, after the element.
    if (use.program->reads_content) builder_.effect(index).content = content_fragment(effect);
}

void tree_compiler::place_marker(marker_element& marker, const agg::trans_affine& placement, graphic_element& path,
                                 const attribute_record& record)
{
    if (mode() != visit_mode::paint) return;
    lent_.enter(*this, record, path);
    const unsigned borrowed = lent_.borrowed();
    const std::int32_t fragment = marker_fragment(marker);
    lent_.leave();
    if (lent_.borrowed() == borrowed) {
        agg::trans_affine m = placement;
        m *= path.transform();
        builder_.open_group(m);
        builder_.add_reference(fragment);
        builder_.close();
        return;
    }
    // Through the path's user space, where the paint it lends lies.
    builder_.open_group(path.transform());
    builder_.mark_context_space(builder_.open_node());
    builder_.open_group(placement);
    builder_.add_reference(fragment);
    builder_.close();
    builder_.close();
}

void tree_compiler::begin_lending(graphic_element& owner, const agg::point_d& moved)
{
    if (mode() != visit_mode::paint) return;
    lent_.enter(*this, record(), owner, moved);
    lending_.push_back({builder_.open_node(), lent_.borrowed()});
}

void tree_compiler::end_lending()
{
    if (mode() != visit_mode::paint || lending_.empty()) return;
    const open_lending opened = lending_.back();
    lending_.pop_back();
    lent_.leave();
    // Only a use whose drawing borrowed its paint maps it.
    if (lent_.borrowed() != opened.borrowed) builder_.mark_context_space(opened.node);
}

std::int32_t tree_compiler::marker_fragment(marker_element& marker)
{
    auto found = markers_.find(&marker);
    if (found != markers_.end()) return found->second;
    auto lending = lending_markers_.find({&marker, lent_.stack_id()});
    if (lending != lending_markers_.end()) {
        lent_.note_borrowed();
        return lending->second;
    }
    const unsigned borrowed_before = lent_.borrowed();
    // Marker content inherits from the marker's ancestors and the marker,
    // not from the path that places it.
    saved_state saved(*this);
    start_state_of(marker);
    const int followed_before = followed(), refused_before = refused_;
    const std::size_t effects_before = builder_.effect_count();
    const std::int32_t fragment = builder_.open_fragment();
    if (marker.clips()) {
        const agg::rect_d port = marker.clip_rectangle();
        builder_.open_viewport_clip(path_box{port.x1, port.y1, port.x2, port.y2});
    }
    builder_.open_group(marker.content_transform());
    marker.draw_content(*this);
    builder_.close();
    if (marker.clips()) builder_.close();
    builder_.close();
    // What a content that followed references draws depends on the way
    // the walk came to it: compiled again at the next placement.
    // One that borrows its path's paint is the same for the same paint.
    if (followed_before == followed() && refused_before == refused_ && effects_before == builder_.effect_count()) {
        if (lent_.borrowed() == borrowed_before) markers_.emplace(&marker, fragment);
        else lending_markers_.emplace(std::make_pair(&marker, lent_.stack_id()), fragment);
    }
    return fragment;
}

} // namespace dorlin
