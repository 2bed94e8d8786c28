// What a walk over the document carries. Every pass (prepare, measure,
// override, paint, filter, attribute resolution) is the same walk of
// `visit` calls, told apart by the context's mode.
#pragma once

#include "document/attribute_record.hpp"

namespace dorlin {

class attribute_table;
class element_table;
class element;
struct attribute_entry;
class canvas;

namespace visit_mode {
constexpr int prepare = 1;       // once after loading
constexpr int measure = 2;       // bounding boxes, document bounds
constexpr int override_attributes = 3;
constexpr int paint = 100;
constexpr int filter = 101;
constexpr int find_tables = 1000; // walks from here up only resolve attributes
constexpr int collect = 1001;
constexpr int resolve_bounds = 1002;
constexpr int resolve_paint = 1003;
} // namespace visit_mode

class visit_context {
public:
    explicit visit_context(int mode, attribute_table* attributes = nullptr, element_table* elements = nullptr)
        : mode_(mode), attributes_(attributes), elements_(elements)
    {
    }
    visit_context(const visit_context&) = delete;
    visit_context& operator=(const visit_context&) = delete;
    virtual ~visit_context() = default;

    int mode() const { return mode_; }

    attribute_table* attributes() const { return attributes_; }
    element_table* elements() const { return elements_; }
    bool has_tables() const { return attributes_ && elements_; }
    void set_tables(attribute_table* attributes, element_table* elements)
    {
        attributes_ = attributes;
        elements_ = elements;
    }

    // The element of that row; null past the end, for an empty row, or when
    // `kind` is given and the element is not of that kind.
    element* element_at(int index, const char* kind = nullptr) const;
    // The attribute entry at that index, or null.
    attribute_entry* attribute_at(int index) const;

    // The context whose tables the root fills when a walk reaches it: this
    // one, or the one a find-tables or resolve context points at.
    virtual visit_context& tables_target() { return *this; }
    // The canvas this context is or points at, if any.
    virtual canvas* target_canvas() { return nullptr; }
    // The record a resolve walk (modes 1001 to 1003) fills, if any.
    virtual attribute_record* resolved_record() { return nullptr; }

    // Called before a walk enters an element, as a child or through a
    // reference; a context that traces its walks overrides it.
    virtual void entering(const element&) {}

private:
    int mode_;
    attribute_table* attributes_;
    element_table* elements_;
};

// Mode 3: writes one slot's value into the entries of the element visited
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

// Mode 1000: a walk up to the root that only fetches the document's tables
// into another context.
class find_tables_context : public visit_context {
public:
    explicit find_tables_context(visit_context& target) : visit_context(visit_mode::find_tables), target_(&target) {}
    visit_context& tables_target() override { return *target_; }
    canvas* target_canvas() override { return target_->target_canvas(); }

private:
    visit_context* target_;
};

// Mode 1001: resolves an element's presentation state into its own record.
class collect_context : public visit_context {
public:
    collect_context() : visit_context(visit_mode::collect) {}
    attribute_record* resolved_record() override { return &record_; }
    attribute_record& record() { return record_; }

private:
    attribute_record record_;
};

// Modes 1002 and 1003: resolves an element's presentation state into the
// record of a canvas, which the root also prepares for drawing the element.
class resolve_context : public visit_context {
public:
    resolve_context(int mode, canvas& target) : visit_context(mode), canvas_(&target) {}
    visit_context& tables_target() override;
    canvas* target_canvas() override { return canvas_; }
    attribute_record* resolved_record() override;

private:
    canvas* canvas_;
};

} // namespace dorlin
