// What an element asks of the loader while it takes its attributes, its
// text and its end tag: rows and references, the presentation entries, the
// readers that share the loader's state (lengths, paths, pictures) and the
// path storage. The document loader provides them; its drivers (the root,
// the parser's events, style sheets) use the loader itself.
#pragma once

#include "base/path_storage.hpp"
#include "document/picture_loading.hpp"
#include "syntax/length.hpp"
#include "syntax/transform_reader.hpp"

#include <agg_trans_affine.h>

#include <cstdint>
#include <memory>

namespace dorlin {

class attribute_table;
class element;
struct group_compositing;

class loader_services {
public:
    // XML elements nested deeper than this fail the load; chains of
    // references are bounded by it too.
    static constexpr int max_depth = 256;

    // --- the tree being built
    virtual path_storage& paths() = 0;
    virtual attribute_table& attributes() = 0;
    // The number of rows of the element table so far.
    virtual unsigned rows() const = 0;

    // --- references
    // Gives the element its row: renames a registered element, takes over a
    // row that a forward reference made, or appends a row.
    virtual void register_id(element& e, const char* name, bool in_defs, bool make_current) = 0;
    // Gives an element made by another one an anonymous row, which owns it
    // from then on; an element whose row can't be had is destroyed.
    template <class made_element>
    made_element* adopt(std::unique_ptr<made_element> made)
    {
        register_id(*made, "", false, false);
        return made.release();
    }
    // Turns "url(#id)", "#id" or "id" into a row; never fails: an id not
    // seen yet gets a row that its element takes over later.
    virtual int resolve_reference(const char* text) = 0;

    // --- presentation attributes
    virtual void add_attribute(element& e, int slot, std::uint32_t value) = 0;
    // False when the name is no presentation attribute.
    virtual bool parse_presentation(element& e, const char* name, const char* value) = 0;
    // The shared element keyed by the text: a dash list (slot 14) or a font
    // (slot 16).
    virtual int element_for_value(int slot, element& e, const char* text) = 0;
    // The row of a new opacity element, or -1 when the opacity is opaque.
    virtual int make_opacity_element(element& owner, int depth, double opacity) = 0;
    // The row of a new group element for an element's opacity, blend mode
    // and isolation, or -1 when the group would change nothing (opaque,
    // normal, not isolated).
    virtual int make_group_element(element& owner, int depth, const group_compositing& compositing) = 0;

    // --- readers that use the loader's state
    // What the element's font- and viewport-relative lengths are of.
    virtual length_basis length_basis_for(const element& e) const = 0;
    // Path data and point lists into the path storage: the new path's id.
    virtual unsigned parse_d(const char* text) = 0;
    virtual unsigned parse_points(const char* text, bool close) = 0;
    // A transform the element declares. A CSS declaration (in style or a
    // sheet) reads CSS transform functions, their translations perhaps
    // percentages of the reference box, or else a transform list as the
    // attribute does; false when a sheet's declaration is neither, which is
    // then no declaration. An unreadable attribute or style declaration
    // raises document_error.
    virtual bool read_transform(const element& e, const char* value, box_transform& m) = 0;
    // The picture a reference names (picture_loading.hpp).
    virtual loaded_picture load_picture(const char* reference) const = 0;
    // Reads a file, path taken as given, into the tree under the current
    // element: the document a wrapper's source element names.
    virtual void load(const char* path) = 0;

protected:
    loader_services() = default;
    loader_services(const loader_services&) = default;
    loader_services& operator=(const loader_services&) = default;
    ~loader_services() = default;
};

} // namespace dorlin
