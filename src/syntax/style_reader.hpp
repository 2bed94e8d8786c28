// The "style" attribute: declarations split into name/value pairs and handed
// on where an attribute of that name would go. The four font parts are kept
// aside until all of an element's attributes are applied.
#pragma once

#include <functional>

namespace dorlin {

class style_reader {
public:
    static constexpr int name_max = 64;
    static constexpr int value_max = 256;
    static constexpr int family_max = 63;
    static constexpr int font_style_max = 31;
    static constexpr int weight_max = 31;
    static constexpr int stretch_max = 31;

    using attribute_setter = std::function<void(const char* name, const char* value)>;

    // Applies every declaration of the text: font parts to the buffers,
    // everything else to `set`. Raises document_error for a name longer than
    // 64 or a value longer than 256 characters.
    void parse_style(const char* text, const attribute_setter& set);
    // Hands on every declaration of the text, font parts included, with the
    // same splitting and bounds as parse_style.
    void parse_declarations(const char* text, const attribute_setter& handle);

    // Fills the name and value buffers from one declaration [begin, end).
    void split_declaration(const char* begin, const char* end);
    // Stores the value when name is a font part; false for any other name.
    bool take_font_part(const char* name, const char* value);
    void clear_font_parts();

    const char* declaration_name() const { return name_; }
    const char* declaration_value() const { return value_; }
    const char* font_family() const { return family_; }
    const char* font_style() const { return font_style_; }
    const char* font_weight() const { return weight_; }
    const char* font_stretch() const { return stretch_; }
    bool has_font_parts() const { return family_[0] || font_style_[0] || weight_[0] || stretch_[0]; }

private:
    char name_[name_max + 1] = {};
    char value_[value_max + 1] = {};
    char family_[family_max + 1] = {};
    char font_style_[font_style_max + 1] = {};
    char weight_[weight_max + 1] = {};
    char stretch_[stretch_max + 1] = {};
};

// Copies [begin, end) into buffer; raises "parse_style: Too long element -
// max. %d characters" when the range is longer than maximum.
void copy_bounded(const char* begin, const char* end, char* buffer, int maximum);

} // namespace dorlin
