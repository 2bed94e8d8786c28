#include "document/elements/structure/graphic_element.hpp"

#include "document/loader_services.hpp"
#include "document/attribute_table.hpp"
#include "document/conditional_attributes.hpp"
#include "document/elements/effects/filter_function_element.hpp"
#include "document/elements/structure/effect_element.hpp"
#include "document/elements/structure/opacity_element.hpp"
#include "document/reference_budget.hpp"
#include "document/visit_context.hpp"
#include "document/canvas.hpp"
#include "syntax/effect_keywords.hpp"
#include "syntax/filter_function_reader.hpp"
#include "syntax/length.hpp"
#include "syntax/wide_keyword.hpp"

#include <algorithm>
#include <cstring>

namespace dorlin {

void graphic_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    bool origin_changed = false;
    if (std::strcmp(name, "transform") == 0) {
        box_transform declared;
        if (!loader.read_transform(*this, value, declared)) return;
        origin_.declare(declared, loader.length_basis_for(*this));
        turn();
    } else if (origin_.read(loader, *this, name, value, origin_changed)) {
        if (origin_changed) turn();
    }
    else if (std::strcmp(name, "display") == 0) display_ = std::strcmp(value, "none") != 0;
    else if (std::strcmp(name, "systemLanguage") == 0)
        conditions_pass_ = conditions_pass_ && system_language_passes(value, host_language());
    else if (std::strcmp(name, "requiredFeatures") == 0)
        conditions_pass_ = conditions_pass_ && required_features_pass(value);
    else if (std::strcmp(name, "requiredExtensions") == 0)
        conditions_pass_ = conditions_pass_ && required_extensions_pass(value);
    else if (std::strcmp(name, "filter") == 0) read_filter(loader, value);
    else if (std::strcmp(name, "mask") == 0) mask_ = loader.resolve_reference(value);
    else if (std::strcmp(name, "clip-path") == 0) clip_path_ = loader.resolve_reference(value);
    else if (std::strcmp(name, "opacity") == 0 && is_wide_keyword(value, wide_keyword::inherit, keyword_spelling::bare)) {
        // Group opacity is not inherited: the parent's already applies to
        // everything drawn inside it.
    } else if (std::strcmp(name, "opacity") == 0) {
        compositing_.opacity = to_fraction(value);
        opacity_ = loader.make_group_element(*this, depth() + 1, compositing_);
    } else if (std::strcmp(name, "mix-blend-mode") == 0 || std::strcmp(name, "isolation") == 0) {
        // An unreadable value is no declaration: what was set stays.
        bool& inherits = std::strcmp(name, "isolation") == 0 ? inherits_isolation_ : inherits_blend_;
        if (is_wide_keyword(value, wide_keyword::inherit, keyword_spelling::lower_case)) {
            inherits = true;
        } else if (read_group_keyword(name, value, compositing_)) {
            inherits = false;
            opacity_ = loader.make_group_element(*this, depth() + 1, compositing_);
        }
    }
    else if (!loader.parse_presentation(*this, name, value)) element::set_attribute(loader, name, value);
}

void graphic_element::take_inherited_compositing(loader_services& loader)
{
    if (!inherits_blend_ && !inherits_isolation_) return;
    // Only a graphic element has these properties; above anything else
    // their initial values are inherited.
    const group_compositing initial;
    const element* up = parent();
    const group_compositing& from =
        up && up->is_a(element_family::graphic) ? static_cast<const graphic_element*>(up)->compositing_ : initial;
    if (inherits_blend_) compositing_.blend = from.blend;
    if (inherits_isolation_) compositing_.isolate = from.isolate;
    inherits_blend_ = inherits_isolation_ = false;
    opacity_ = loader.make_group_element(*this, depth() + 1, compositing_);
}

bool graphic_element::place_origin_in(const agg::rect_d& box)
{
    if (!origin_.place_in(box)) return false;
    turn();
    return true;
}

void graphic_element::shift(double x, double y)
{
    shift_x_ += x;
    shift_y_ += y;
    turn();
}

void graphic_element::turn()
{
    transform_ = origin_.turned();
    transform_.tx += shift_x_;
    transform_.ty += shift_y_;
}

void graphic_element::read_filter(loader_services& loader, const char* value)
{
    std::vector<filter_function> list;
    switch (read_filter_value(value, loader.length_basis_for(*this), list)) {
    // No declaration: what was set stays.
    case filter_value::unreadable: return;
    case filter_value::name:
        filter_ = loader.resolve_reference(value);
        filter_list_.clear();
        return;
    case filter_value::list: break;
    }
    std::vector<int> rows = make_filter_rows(loader, *this, list);
    filter_ = rows.back();
    filter_list_.clear();
    if (rows.size() > 1) filter_list_ = std::move(rows);
}

bool graphic_element::filter_list_resolves(const canvas& target) const
{
    for (const int row : filter_list_) {
        const element* e = target.element_at(row, element_family::filter);
        const auto* borrowed = kind_cast<const filter_element>(e, element_kind::filter);
        if (borrowed && !target.element_at(borrowed->reference(), element_family::filter)) return false;
    }
    return true;
}

unsigned graphic_element::visit(visit_context& context)
{
    const visit_mode mode = context.mode();
    canvas* target = context.target_canvas();
    // An element whose conditions fail is not drawn, wherever it stands.
    if (draws(mode) && target && !conditions_pass_)
        return unsigned(last_index() + 1);
    if (mode == visit_mode::measure && target) return render(*target);
    if (mode == visit_mode::paint && target) return visit_effects(*target);
    if (mode == visit_mode::override_attributes) return apply_override(context);
    if (resolves(mode)) {
        if (attribute_record* record = context.resolved_record()) apply_own_attributes(context, *record);
        return unsigned(last_index() + 1);
    }
    return element::visit(context);
}

void graphic_element::apply_own_attributes(const visit_context& context, attribute_record& record) const
{
    if (first_attribute() == -1) return;
    for (int i = first_attribute(); i <= last_attribute(); ++i) {
        const attribute_entry* a = context.attribute_at(i);
        if (a && a->slot >= 0 && a->slot < slot::record_size) record.set(a->slot, a->value);
    }
}

unsigned graphic_element::apply_override(visit_context& context)
{
    // A context's class is tested, not assumed from its mode (visit_context).
    auto* o = dynamic_cast<override_context*>(&context);
    if (!o) return unsigned(last_index() + 1);
    int value = value_index(o->value());
    switch (o->slot()) {
    case slot::effect_filter:
        filter_ = value;
        filter_list_.clear();
        break;
    case slot::effect_mask: mask_ = value; break;
    case slot::effect_clip_path: clip_path_ = value; break;
    case slot::effect_opacity: opacity_ = value; break;
    case slot::effect_display: display_ = (o->value() & 0xFFu) != 0; break;
    default: return element::visit(context);
    }
    return unsigned(last_index() + 1);
}

// Effects apply outermost first: opacity, clip path, mask, filter, then the
// element itself. Each effect draws the element through a canvas whose
// current effect is that effect, so the visit comes back here and starts
// after it.
unsigned graphic_element::visit_effects(canvas& target)
{
    const int current = target.current_effect();
    // Outermost first: opacity, clip path, mask, then the filters, the
    // last of a list first, as it filters what those before it made.
    const int fixed[4] = {opacity_, clip_path_, mask_, filter_};
    const int filters = filter_list_.empty() ? 1 : int(filter_list_.size());
    const int length = 3 + filters;
    auto entry = [&](int k) {
        if (k < 3 || filter_list_.empty()) return fixed[std::min(k, 3)];
        return filter_list_[std::size_t(filters - 1 - (k - 3))];
    };
    int start = 0;
    for (int k = length - 1; k >= 0; --k) {
        if (entry(k) != -1 && entry(k) == current) {
            start = k + 1;
            break;
        }
    }
    // A list that names something other than a filter applies none of
    // its filters.
    const bool filters_apply = filter_list_.empty() || filter_list_resolves(target);
    for (int k = start; k < length; ++k) {
        const int row = entry(k);
        if (row == -1 || (k >= 3 && !filters_apply)) continue;
        auto* effect = static_cast<effect_element*>(target.element_at(row, element_family::effect));
        if (!effect) continue;
        unsigned cover = 255;
        if (k == 0) {
            if (auto* o = kind_cast<opacity_element>(effect, element_kind::opacity)) cover = o->cover();
            // Fully transparent: the element and its subtree draw nothing,
            // unless only their geometry counts.
            if (cover == 0 && !target.geometry_only()) return unsigned(last_index() + 1);
        }
        if (!effect->ready() || row == current) continue;
        // A clip path or mask inside its own content is ignored there, as
        // if the property were absent.
        if ((k == 1 || k == 2) && effect->drawing_own_content()) continue;
        // Clip paths, masks and filters are references the walk follows.
        if (k > 0 && !reference_budget::take(target)) {
            target.reference_refused();
            return unsigned(last_index() + 1);
        }
        effect->render_with_effect(*this, target, cover);
        return unsigned(last_index() + 1);
    }
    // The current effect marks this element's place in its own chain; the
    // children start theirs from the beginning, even with the same effects.
    target.set_current_effect(-1);
    const unsigned after = render(target);
    target.set_current_effect(current);
    return after;
}

} // namespace dorlin
