// A run of characters with its own positioning lists: "tspan", and the
// spans that "text" and "textPath" make for their own character data and
// lists. Spans draw nothing when the walk reaches them: the text or
// textPath that contains them lays them out.
#pragma once

#include "document/elements/structure/graphic_element.hpp"
#include "document/elements/text/text_length.hpp"

#include <agg_array.h>

#include <cstdint>

namespace dorlin {

class number_list_element;

// Code points, kept in blocks of 64.
using character_list = agg::pod_bvector<std::uint32_t, 6>;

class tspan_element : public graphic_element {
public:
    enum list_kind { list_x, list_y, list_dx, list_dy, list_rotate, list_count };

    using graphic_element::graphic_element;

    // "x", "y", "dx", "dy", "rotate": a positioning list; "textLength" and
    // "lengthAdjust"; other names as a graphic element.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    void character_data(loader_services& loader, const char* text, int length) override;
    const char* name() const override { return "tspan"; }
    element_kind kind() const override { return element_kind::tspan; }
    bool in_family(element_family f) const override
    {
        return f == element_family::text_span || graphic_element::in_family(f);
    }
    unsigned render(canvas& target) override;

    // Decodes UTF-8 and keeps every code point of 32 or more, and tabs and
    // line breaks, which the layout turns into spaces or removes as the
    // span's white space handling says; other control codes vanish. Bytes
    // that are no valid UTF-8 are skipped one by one.
    void append_characters(const char* text, int length);

    const character_list& characters() const { return characters_; }
    void set_characters(const character_list& list);

    const number_list_element* list(list_kind kind) const { return lists_[kind]; }
    // The longest of the five lists.
    unsigned longest_list() const { return longest_; }
    // The length the span's characters are fitted to, if any.
    const text_length& fitted_length() const { return fit_; }

protected:
    // True when the name is a positioning list and was taken.
    bool take_list(loader_services& loader, const char* name, const char* value);

private:
    // Text after a child element goes to a span of its own inside this one,
    // so the characters keep their order around nested spans.
    tspan_element* continuation_ = nullptr;
    unsigned rows_seen_ = 0; // table size after the last text or attribute
    character_list characters_;
    number_list_element* lists_[list_count] = {};
    unsigned longest_ = 0;
    text_length fit_;
};

// A span whose characters are copied, once the document is read, from the
// own characters of the text it names.
class tref_element : public tspan_element {
public:
    using tspan_element::tspan_element;

    // "xlink:href": the text to copy.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // Prepare: copies the characters.
    unsigned visit(visit_context& context) override;
    const char* name() const override { return "tref"; }
    element_kind kind() const override { return element_kind::tref; }

private:
    int reference_ = -1;
};

} // namespace dorlin
