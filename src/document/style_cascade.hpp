// What one file's style sheets need once the file is read: its XML
// structure, its rules in source order, and for each element the
// declarations its own attributes made, in the order written, with the
// attribute entries each produced. The cascade then rebuilds a styled
// element's run of entries in the order CSS decides.
#pragma once

#include "document/style_tree.hpp"
#include "syntax/css_sheet_reader.hpp"

#include <string>
#include <vector>

namespace dorlin {

class element;

// Where a declaration stands in the cascade, lowest first. Sheet
// declarations go between these.
enum class own_origin { before_style, style, after_style, style_important, composed_font };

struct own_declaration {
    std::string name;
    std::string value;
    own_origin origin;
    unsigned first_entry; // the entries it appended: [first_entry, end_entry)
    unsigned end_entry;
};

struct styled_element {
    element* item;
    int index; // its row, to tell whether the row still holds it
    int node;
    std::vector<own_declaration> own;
};

struct style_cascade {
    style_tree tree;
    std::vector<css_rule> rules;
    std::vector<styled_element> elements;
    int sheet_node = -1; // the style element whose text is being gathered
    std::string sheet_text;
};

// Whether a declaration name is a property a sheet may set; other names
// (geometry, ids, references) are ignored in sheets.
bool is_style_property(const std::string& name);

// Whether a style element's type names a CSS sheet (or there is none).
bool is_css_type(const std::string* type);

} // namespace dorlin
