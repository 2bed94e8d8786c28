// A step of an effect: reads the buffer named by its input and writes the
// one named by its result. Both names default to the empty name, the
// buffer that starts as the rendered element and is laid onto the canvas
// at the end.
#pragma once

#include "elements/element.hpp"

namespace dorlin {

class req_filter;

class filter_primitive : public element {
public:
    static constexpr int name_capacity = 64; // 63 characters and the terminator

    using element::element;

    // "in" and "result"; anything else as a plain element.
    void set_attribute(document_loader& loader, const char* name, const char* value) override;
    // Runs the step in the filter mode.
    unsigned visit(visit_context& context) override;
    const char* name() const override { return "filter_primitive"; }
    // True for "filter_primitive" and the own kind.
    bool is_a(const char* kind) const override;

    // The base step: the input laid over the result when they are
    // different buffers. Steps keep no state of their own: several tiles
    // may run one at once.
    virtual void process(req_filter& effect) const;
    // Whether the step asks for the effect's own content.
    virtual bool reads_content() const;

    const char* input() const { return input_; }
    const char* result() const { return result_; }

private:
    char input_[name_capacity] = "";
    char result_[name_capacity] = "";
};

} // namespace dorlin
