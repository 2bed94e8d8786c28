// Turns XML files into elements of one document. Drives Expat over a file,
// creates an element for every known start tag, hands it its attributes,
// keeps track of the open element and the nesting depth, and offers the
// elements the services they use while taking their attributes
// (loader_services.hpp). Lives only while a document is read and prepared.
#pragma once

#include "document/loader_services.hpp"
#include "document/reference_list.hpp"
#include "base/font_feature.hpp"
#include "base/path_storage.hpp"
#include "syntax/css_sheet_reader.hpp"
#include "syntax/length.hpp"
#include "syntax/path_reader.hpp"
#include "syntax/style_reader.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dorlin {

class attribute_table;
class document_picture_reader;
struct picture_cache;
class element;
class element_table;
struct group_compositing;
struct own_declaration;
struct style_cascade;
struct styled_element;

// The documents being read, innermost first: each load of a file or a text
// adds one while it runs, and a document read for a picture starts its
// chain on the chain of the document that shows it. `file` is the path as
// the file system resolves it, empty for a text that isn't a file.
struct open_document {
    const open_document* outer = nullptr;
    std::string file;
    std::string folder; // where its relative references lead; inherited by a text
    picture_cache* pictures = nullptr; // the outermost document's
    const document_picture_reader* document_pictures = nullptr; // the outermost document's
};

class document_loader final : public loader_services {
public:
    // Nested loads (a tex:src inside a loaded file) beyond this fail.
    static constexpr int max_nested_loads = 16;

    // `outer`: the documents already being read when this one is read for
    // a picture; they count toward the nesting bound and can't be shown
    // inside themselves. `document_pictures` reads the documents that the
    // outermost document shows as pictures (none are read without it); a
    // document read for a picture uses the one of the outermost document.
    document_loader(path_storage& paths, attribute_table& attributes, element_table& elements,
                    const open_document* outer = nullptr, const document_picture_reader* document_pictures = nullptr);
    document_loader(const document_loader&) = delete;
    document_loader& operator=(const document_loader&) = delete;
    ~document_loader();

    // Parses the file, path taken as given, into the tree under the current
    // element; only a regular file is read (regular_file.hpp). Re-entrant.
    // Raises document_error.
    void load(const char* path) override;
    // Parses `size` bytes of document text as if read from a file; `name`
    // is what messages call it, `file` the resolved path it was read from
    // (empty for none), `folder` where relative references lead.
    void load_text(const char* name, const char* file, const char* folder, const char* data, std::size_t size);

    // The documents being read, innermost first, and how many there are.
    const open_document* open_documents() const { return open_; }
    int nesting() const;
    // The raster pictures decoded so far, shared with the documents read
    // inside this one.
    picture_cache& pictures() const { return *pictures_; }
    // What reads documents shown as pictures, null for none.
    const document_picture_reader* document_pictures() const { return document_pictures_; }

    // --- the tree being built
    element* current() const { return current_; }
    int depth() const { return depth_; }
    path_storage& paths() override { return paths_; }
    attribute_table& attributes() override { return attributes_; }
    element_table& elements() { return elements_; }
    unsigned rows() const override;
    reference_list& references() { return references_; }

    // --- references
    void register_id(element& e, const char* name, bool in_defs, bool make_current) override;
    // Places an element into a row; `position` -1 leaves its document
    // position alone.
    void set_entry(int index, element* e, int position);
    int resolve_reference(const char* text) override;
    // An element placed in the table changed its key: references find it
    // by the new one.
    void key_changed(element& e);

    // --- presentation attributes
    void add_attribute(element& e, int slot, std::uint32_t value) override;
    bool parse_presentation(element& e, const char* name, const char* value) override;
    void parse_paint(element& e, int on_slot, const char* value);
    // The value of a marker property: the row of "url(#id)", -1 for "none".
    std::uint32_t marker_reference(const char* value);
    int element_for_value(int slot, element& e, const char* text) override;
    // The row of the feature list of that key, made the first time a list
    // reads so.
    int feature_list_for(element& e, std::string key, std::vector<font_feature> features);
    int make_opacity_element(element& owner, int depth, double opacity) override;
    int make_group_element(element& owner, int depth, const group_compositing& compositing) override;

    // --- lengths
    // What the element's font- and viewport-relative lengths are of
    // (loader_lengths.cpp); the parent's for the element's own font size.
    length_basis length_basis_for(const element& e) const override;
    length_basis parent_length_basis(const element& e) const;

    // --- readers that use the loader's state
    void parse_style(const char* text, const style_reader::attribute_setter& set);
    unsigned parse_d(const char* text) override;
    unsigned parse_points(const char* text, bool close) override;
    bool read_transform(const element& e, const char* value, box_transform& m) override;
    loaded_picture load_picture(const char* reference) const override;

    // --- the three parser events, public for the parser's callbacks
    void start_element(const char* name, const char** attributes);
    void end_element(const char* name);
    void character_data(const char* text, int length);
    // Inside a parser callback's error handler: stops the running parse;
    // the load raises the error again when the parser has returned.
    void fail_parse();
    bool parse_failed() const;

    // The element factory: the element for a tag, or null for a tag that
    // is not known.
    element* create_element(const char* tag);

    // The most probes the anisotropic filter may take per sample, as the
    // wrapper this loader read asks for it (wrapper_sampling.hpp): 1 when it
    // asks for none, and for a plain SVG file.
    int sampling_anisotropy() const { return sampling_anisotropy_; }

private:
    // Runs one parse over the text `read` hands out, chunk by chunk.
    template <class Reader>
    void parse(Reader&& read, open_document& opened);
    void apply_attributes(element& e, const char** attributes);
    void apply_font_parts(element& e);
    // One of the element's own declarations, noted for the cascade while
    // a file is read.
    void apply_own(element& e, int origin, const char* name, const char* value);
    // Where the declaration being applied comes from: an attribute, the
    // style attribute or a sheet.
    enum class declaration_source { attribute, style, sheet };
    // Applies one declaration from that source to the element.
    void declare(element& e, declaration_source source, const char* name, const char* value);
    // Style sheets (style_cascade.cpp): the text of a style element, and
    // the cascade over the file once it is read.
    // The running file's cascade, or null outside a parse.
    style_cascade* cascade();
    void open_style_node(const char* name, const char** attributes);
    void close_style_node();
    void apply_style_sheets(style_cascade& cascade);
    void restyle(styled_element& styled, const std::vector<const css_declaration*>& normal,
                 const std::vector<const css_declaration*>& important);

    path_storage& paths_;
    attribute_table& attributes_;
    element_table& elements_;
    reference_list references_;
    element* current_ = nullptr;
    int depth_ = 0;
    path_tokenizer tokenizer_;
    style_reader style_;

    struct parse_state;
    parse_state* parse_ = nullptr; // the innermost running parse
    std::vector<own_declaration>* noting_ = nullptr; // the element's own declarations
    const open_document* open_ = nullptr;
    std::unique_ptr<picture_cache> own_pictures_;
    picture_cache* pictures_ = nullptr;
    const document_picture_reader* document_pictures_ = nullptr;
    bool reads_wrapper_ = false; // the outermost file's root is no svg element
    int sampling_anisotropy_ = 1;
    declaration_source declaring_ = declaration_source::attribute;
};

} // namespace dorlin
