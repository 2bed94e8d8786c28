// What a walk over the document carries. Every pass (prepare, measure,
// override, paint, filter, attribute resolution) is the same walk of
// `visit` calls, told apart by the context's mode.
#pragma once

#include "document/attribute_record.hpp"
#include "document/elements/structure/element_kind.hpp"

namespace dorlin {

class attribute_table;
class element_table;
class element;
struct attribute_entry;
class canvas;
class pattern_contents;

// The walks over the document.
enum class visit_mode : unsigned char {
    prepare,             // once after loading
    measure,             // bounding boxes, document bounds
    override_attributes, // writes one slot's value into entries
    paint,               // the compile of what the document draws
    filter,              // runs a filter's primitives
    find_tables,         // a walk up to the root for the document's tables
    collect,             // resolves an element's state into its own record
    resolve_bounds,      // resolves an element's state onto a measuring canvas
    resolve_paint,       // resolves an element's state onto a painting canvas
};

// A walk that only fetches tables or resolves attributes: it goes up the
// ancestors and never into children.
constexpr bool resolves_only(visit_mode mode)
{
    return mode == visit_mode::find_tables || mode == visit_mode::collect || mode == visit_mode::resolve_bounds ||
           mode == visit_mode::resolve_paint;
}
// A walk that resolves an element's presentation state into a record.
constexpr bool resolves(visit_mode mode)
{
    return mode == visit_mode::collect || mode == visit_mode::resolve_bounds || mode == visit_mode::resolve_paint;
}
// A resolve walk whose record is a canvas's, which the root prepares for
// drawing the element.
constexpr bool resolves_onto_canvas(visit_mode mode)
{
    return mode == visit_mode::resolve_bounds || mode == visit_mode::resolve_paint;
}
// A walk of a canvas over what the document draws: measuring or painting.
constexpr bool draws(visit_mode mode) { return mode == visit_mode::measure || mode == visit_mode::paint; }

// Contexts are an open interface: canvases and walks of the layers above
// and tests' probes derive from it. A mode names the walk, not the class of
// its context, so an element that needs a particular context (an override
// or a filter run) tests the context's class with dynamic_cast.
class visit_context {
public:
    explicit visit_context(visit_mode mode, attribute_table* attributes = nullptr, element_table* elements = nullptr)
        : mode_(mode), attributes_(attributes), elements_(elements)
    {
    }
    visit_context(const visit_context&) = delete;
    visit_context& operator=(const visit_context&) = delete;
    virtual ~visit_context() = default;

    visit_mode mode() const { return mode_; }
    bool resolves_only() const { return dorlin::resolves_only(mode_); }
    bool draws() const { return dorlin::draws(mode_); }

    attribute_table* attributes() const { return attributes_; }
    element_table* elements() const { return elements_; }
    bool has_tables() const { return attributes_ && elements_; }
    void set_tables(attribute_table* attributes, element_table* elements)
    {
        attributes_ = attributes;
        elements_ = elements;
    }

    // The element of that row; null past the end or for an empty row.
    element* element_at(int index) const;
    // The same, and null when the element is not of that kind or family.
    element* element_at(int index, element_kind kind) const;
    element* element_at(int index, element_family family) const;
    // The attribute entry at that index, or null.
    attribute_entry* attribute_at(int index) const;

    // The context whose tables the root fills when a walk reaches it: this
    // one, or the one a find-tables or resolve context points at.
    virtual visit_context& tables_target() { return *this; }
    // The canvas this context is or points at, if any.
    virtual canvas* target_canvas() { return nullptr; }
    // The record a resolve walk (collect, resolve_bounds, resolve_paint)
    // fills, if any.
    virtual attribute_record* resolved_record() { return nullptr; }
    // The keeper of pattern contents the prepare walk hands each pattern
    // to; null on every other walk, and when the document has none.
    virtual pattern_contents* patterns() { return nullptr; }

    // Called before a walk enters an element, as a child or through a
    // reference; a context that traces its walks overrides it.
    virtual void entering(const element&) {}

private:
    visit_mode mode_;
    attribute_table* attributes_;
    element_table* elements_;
};

// The prepare walk: the one walk after loading.
class prepare_context : public visit_context {
public:
    prepare_context(attribute_table* attributes, element_table* elements, pattern_contents* patterns)
        : visit_context(visit_mode::prepare, attributes, elements), patterns_(patterns)
    {
    }
    pattern_contents* patterns() override { return patterns_; }

private:
    pattern_contents* patterns_;
};

// The override walk: writes one slot's value into the entries of the element visited
// (and, with propagate, of its subtree).
class override_context : public visit_context {
public:
    explicit override_context(bool propagate) : visit_context(visit_mode::override_attributes), propagate_(propagate) {}

    int slot() const { return slot_; }
    std::uint32_t value() const { return value_; }
    bool propagate() const { return propagate_; }
    void set_entry(int slot, std::uint32_t value)
    {
        slot_ = slot;
        value_ = value;
    }

private:
    int slot_ = 0;
    std::uint32_t value_ = 0;
    bool propagate_;
};

// The find-tables walk: a walk up to the root that only fetches the document's tables
// into another context.
class find_tables_context : public visit_context {
public:
    explicit find_tables_context(visit_context& target) : visit_context(visit_mode::find_tables), target_(&target) {}
    visit_context& tables_target() override { return *target_; }
    canvas* target_canvas() override { return target_->target_canvas(); }

private:
    visit_context* target_;
};

// The collect walk: resolves an element's presentation state into its own record.
class collect_context : public visit_context {
public:
    collect_context() : visit_context(visit_mode::collect) {}
    attribute_record* resolved_record() override { return &record_; }
    attribute_record& record() { return record_; }

private:
    attribute_record record_;
};

// The resolve_bounds and resolve_paint walks: resolve an element's presentation state into the
// record of a canvas, which the root also prepares for drawing the element.
class resolve_context : public visit_context {
public:
    resolve_context(visit_mode mode, canvas& target) : visit_context(mode), canvas_(&target) {}
    visit_context& tables_target() override;
    canvas* target_canvas() override { return canvas_; }
    attribute_record* resolved_record() override;

private:
    canvas* canvas_;
};

} // namespace dorlin
