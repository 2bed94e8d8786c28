#include "document/document_loader.hpp"

#include "document/element_table.hpp"
#include "document/picture_loading.hpp"
#include "base/file_paths.hpp"
#include "pictures/picture_cache.hpp"
#include "base/regular_file.hpp"
#include "document/namespace_scope.hpp"
#include "document/style_cascade.hpp"
#include "document/wrapper_sampling.hpp"
#include "document/attribute_table.hpp"
#include "document/elements/structure/element.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "base/exception.hpp"
#include "document/elements/text/font_description.hpp"
#include "syntax/transform_reader.hpp"

#include <expat.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace dorlin {

// One running parse. Errors raised inside the parser's callbacks are kept
// here and raised again once the parser has returned: they never unwind
// through the parser's own frames.
struct document_loader::parse_state {
    XML_Parser parser;
    std::exception_ptr error;
    style_cascade cascade; // the file's own sheets apply to the file alone
    namespace_scope names; // the file's own namespace declarations
};

namespace {

// Expat (before 2.6) scans a token that a chunk leaves unfinished again
// from its start with every further chunk, so a long attribute (a path of
// megabytes) read in chunks of one size costs the square of its length:
// seventeen seconds for a 7 MB polyline. Chunks that double from 1 kB up to
// 16 MB keep that to a few passes over the longest token, and a small file
// is still read in one small chunk.
constexpr std::size_t first_chunk = 1024;
constexpr std::size_t largest_chunk = std::size_t(16) << 20;

template <class Event>
void guarded(void* data, Event&& event)
{
    auto* loader = static_cast<document_loader*>(data);
    if (loader->parse_failed()) return;
    try {
        event(*loader);
    } catch (...) {
        loader->fail_parse();
    }
}

void on_start_element(void* data, const XML_Char* name, const XML_Char** attributes)
{
    guarded(data, [&](document_loader& l) { l.start_element(name, attributes); });
}

void on_end_element(void* data, const XML_Char* name)
{
    guarded(data, [&](document_loader& l) { l.end_element(name); });
}

void on_character_data(void* data, const XML_Char* text, int length)
{
    guarded(data, [&](document_loader& l) { l.character_data(text, length); });
}

struct parser_release {
    void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
};

} // namespace

document_loader::document_loader(path_storage& paths, attribute_table& attributes, element_table& elements,
                                 const open_document* outer, const document_picture_reader* document_pictures)
    : paths_(paths), attributes_(attributes), elements_(elements), open_(outer), document_pictures_(document_pictures)
{
    if (outer && outer->pictures) {
        pictures_ = outer->pictures;
        document_pictures_ = outer->document_pictures;
    } else {
        own_pictures_ = std::make_unique<picture_cache>();
        pictures_ = own_pictures_.get();
    }
}

int document_loader::nesting() const
{
    int n = 0;
    for (const open_document* d = open_; d; d = d->outer) ++n;
    return n;
}

document_loader::~document_loader() = default;

style_cascade* document_loader::cascade() { return parse_ ? &parse_->cascade : nullptr; }

bool document_loader::parse_failed() const { return parse_ && parse_->error; }

void document_loader::fail_parse()
{
    if (!parse_) return;
    if (!parse_->error) parse_->error = std::current_exception();
    XML_StopParser(parse_->parser, XML_FALSE);
}

void document_loader::load(const char* path)
{
    if (nesting() > max_nested_loads) throw document_error("load: too many nested documents in %s", path);
    regular_file file(path);
    if (!file.is_open()) throw document_error("Couldn't open file %s", path);
    open_document opened{open_, resolved_path(path), folder_of(path), pictures_, document_pictures_};
    parse([&](char* chunk, std::size_t size) { return file.read(chunk, size); }, opened);
}

void document_loader::load_text(const char* name, const char* file, const char* folder, const char* data,
                                std::size_t size)
{
    if (nesting() > max_nested_loads) throw document_error("load: too many nested documents in %s", name);
    open_document opened{open_, file, folder, pictures_, document_pictures_};
    std::size_t at = 0;
    parse(
        [&](char* chunk, std::size_t wanted) {
            const std::size_t n = std::min(wanted, size - at);
            std::memcpy(chunk, data + at, n);
            at += n;
            return n;
        },
        opened);
}

template <class Reader>
void document_loader::parse(Reader&& read, open_document& opened)
{
    // The parser running out of memory is the system's failure, not the
    // document's: it ends the load as any other failed allocation does.
    std::unique_ptr<XML_ParserStruct, parser_release> parser(XML_ParserCreate(nullptr));
    if (!parser) throw std::bad_alloc();
    XML_SetUserData(parser.get(), this);
    XML_SetElementHandler(parser.get(), on_start_element, on_end_element);
    XML_SetCharacterDataHandler(parser.get(), on_character_data);

    const unsigned first_row = elements_.size();
    parse_state state{parser.get(), nullptr, {}, {}};
    struct active_parse {
        document_loader& loader;
        parse_state* outer;
        const open_document* outer_document;
        active_parse(document_loader& l, parse_state& s, open_document& d)
            : loader(l), outer(l.parse_), outer_document(l.open_)
        {
            loader.parse_ = &s;
            loader.open_ = &d;
        }
        ~active_parse()
        {
            loader.parse_ = outer;
            loader.open_ = outer_document;
        }
    } active(*this, state, opened);

    std::vector<char> chunk(first_chunk);
    for (;;) {
        std::size_t got = read(chunk.data(), chunk.size());
        // A short read is the last chunk; a file that ends where a chunk
        // does ends with an empty one.
        bool last = got < chunk.size();
        XML_Status status = XML_Parse(parser.get(), chunk.data(), int(got), last ? XML_TRUE : XML_FALSE);
        if (state.error) std::rethrow_exception(state.error);
        if (status == XML_STATUS_ERROR && XML_GetErrorCode(parser.get()) == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
        if (status == XML_STATUS_ERROR)
            throw document_error("%s at line %d\n", XML_ErrorString(XML_GetErrorCode(parser.get())),
                                 int(XML_GetCurrentLineNumber(parser.get())));
        if (last) break;
        if (chunk.size() < largest_chunk) chunk.resize(chunk.size() * 2);
    }
    // Sheets may follow what they style: they apply once the whole file is
    // read, before anything is prepared or overridden.
    if (!state.cascade.rules.empty()) apply_style_sheets(state.cascade);
    // Then the compositing properties that inherit read their parents'
    // final values, parents first.
    const unsigned end_row = elements_.size();
    for (unsigned row = first_row; row < end_row; ++row)
        if (element* e = elements_.at(int(row)); e && e->is_a(element_family::graphic))
            static_cast<graphic_element*>(e)->take_inherited_compositing(*this);
}

void document_loader::start_element(const char* name, const char** attributes)
{
    ++depth_;
    if (depth_ > max_depth)
        throw document_error("load: elements nested too deeply at line %d",
                             parse_ ? int(XML_GetCurrentLineNumber(parse_->parser)) : 0);

    // Elements of another namespace are not recognised; what they hold
    // still is.
    std::string local;
    std::vector<std::string> renamed;
    std::vector<const char*> renamed_attributes;
    const char* tag = name;
    if (parse_) {
        parse_->names.open(depth_, attributes);
        tag = parse_->names.element_name(name, local);
        attributes = const_cast<const char**>(parse_->names.attribute_names(attributes, renamed, renamed_attributes));
    }
    // The sampling settings sit under the root of the file the host names
    // and only there: an inner wrapper's or an SVG file's are not read.
    if (depth_ <= 2 && nesting() == 1) {
        if (depth_ == 1) reads_wrapper_ = !(tag && is_svg_root(tag));
        else if (reads_wrapper_ && tag && is_sampling_element(tag))
            sampling_anisotropy_ = read_sampling_anisotropy(attributes);
    }
    open_style_node(tag ? tag : name, attributes);
    std::unique_ptr<element> made(tag ? create_element(tag) : nullptr);
    if (!made) return;
    std::vector<own_declaration> own;
    try {
        if (parse_) noting_ = &own;
        apply_attributes(*made, attributes);
        noting_ = nullptr;
        if (made->index() == -1) made->set_attribute(*this, "id", "");
    } catch (...) {
        noting_ = nullptr;
        // The element stays in the tree like everything read before the
        // error, so elements made on its side never outlive their parent.
        if (made->index() == -1) register_id(*made, "", false, false);
        made.release();
        throw;
    }
    // A registered element belongs to its row; one that never registered
    // plays no part.
    if (made->index() == -1) return;
    element* kept = made.release();
    if (parse_)
        parse_->cascade.elements.push_back({kept, kept->index(), parse_->cascade.tree.innermost(), std::move(own)});
}

void document_loader::end_element(const char*)
{
    close_style_node();
    if (current_ && current_->depth() == depth_) {
        element* closing = current_;
        closing->end_element(*this);
        current_ = closing->parent();
    }
    if (parse_) parse_->names.close(depth_);
    --depth_;
}

void document_loader::character_data(const char* text, int length)
{
    if (parse_ && parse_->cascade.sheet_node != -1 && parse_->cascade.sheet_node == parse_->cascade.tree.innermost())
        parse_->cascade.sheet_text.append(text, std::size_t(length));
    if (current_ && current_->depth() == depth_) current_->character_data(*this, text, length);
}

void document_loader::apply_attributes(element& e, const char** attributes)
{
    style_.clear_font_parts();
    std::string href;
    bool plain_href = false;
    bool seen_style = false;
    std::vector<std::pair<std::string, std::string>> important;
    for (const char** a = attributes; a && a[0]; a += 2) {
        const char* name = a[0];
        const char* value = a[1];
        if (std::strcmp(name, "style") == 0) {
            seen_style = true;
            style_.parse_declarations(value, [&](const char* n, const char* v) {
                std::string v_text = v;
                std::string_view kept = v_text;
                if (css_take_important(kept)) important.emplace_back(n, std::string(kept));
                else apply_own(e, int(own_origin::style), n, v_text.c_str());
            });
        } else if (std::strcmp(name, "href") == 0) {
            // The namespace-free form newer writers emit names the same
            // reference and wins over an xlink one wherever either is written.
            href = value;
            plain_href = true;
        } else if (std::strcmp(name, "xlink:href") == 0) {
            if (!plain_href) href = value;
        } else {
            apply_own(e, int(seen_style ? own_origin::after_style : own_origin::before_style), name, value);
        }
    }
    // Important declarations of the style attribute win over the element's
    // other attributes whatever their order.
    for (const auto& [n, v] : important) apply_own(e, int(own_origin::style_important), n.c_str(), v.c_str());
    // References resolve after every other attribute, by an element that
    // already has its row.
    if (!href.empty()) {
        if (e.index() == -1) e.set_attribute(*this, "id", "");
        // References to elements are cut to the longest id, as they always
        // were; pictures take file paths and data whole.
        if (!e.reads_whole_reference() && href.size() >= element_entry::name_capacity)
            href.resize(element_entry::name_capacity - 1);
        e.set_attribute(*this, "xlink:href", href.c_str());
    }
    if (style_.has_font_parts()) {
        const unsigned first = attributes_.size();
        apply_font_parts(e);
        if (noting_) noting_->push_back({"font", "", own_origin::composed_font, first, attributes_.size()});
    }
}

void document_loader::apply_own(element& e, int origin, const char* name, const char* value)
{
    const unsigned first = attributes_.size();
    const bool in_style = origin == int(own_origin::style) || origin == int(own_origin::style_important);
    if (!style_.take_font_part(name, value))
        declare(e, in_style ? declaration_source::style : declaration_source::attribute, name, value);
    // Only what the cascade can reorder or must redo is kept.
    if (noting_ && (attributes_.size() != first || is_style_property(name)))
        noting_->push_back({name, value, own_origin(origin), first, attributes_.size()});
}

void document_loader::declare(element& e, declaration_source source, const char* name, const char* value)
{
    struct restore {
        declaration_source& kept;
        declaration_source was;
        ~restore() { kept = was; }
    } restored{declaring_, declaring_};
    declaring_ = source;
    e.set_attribute(*this, name, value);
}

bool document_loader::read_transform(const element& e, const char* value, box_transform& m)
{
    if (declaring_ != declaration_source::attribute && read_css_transform(value, length_basis_for(e), m)) return true;
    if (declaring_ == declaration_source::sheet) {
        try {
            m = box_transform{parse_transfrom(value)};
        } catch (const document_error&) {
            return false;
        }
        return true;
    }
    m = box_transform{parse_transfrom(value)};
    return true;
}

// The font parts become one description: style, weight, stretch, the size
// word and the family, the missing parts taken from the font in force at the
// element's parent.
void document_loader::apply_font_parts(element& e)
{
    char family[style_reader::family_max + 1];
    char style[style_reader::font_style_max + 1];
    char weight[style_reader::weight_max + 1];
    char stretch[style_reader::stretch_max + 1];
    std::snprintf(family, sizeof family, "%s", style_.font_family());
    std::snprintf(style, sizeof style, "%s", style_.font_style());
    std::snprintf(weight, sizeof weight, "%s", style_.font_weight());
    std::snprintf(stretch, sizeof stretch, "%s", style_.font_stretch());
    const font_parts parts{family, sizeof family, style, sizeof style, weight, sizeof weight, stretch, sizeof stretch};
    char text[font_description_capacity];
    if (compose_font_description(text, sizeof text, parts, e.parent()))
        e.set_attribute(*this, "font", text);
}

void document_loader::parse_style(const char* text, const style_reader::attribute_setter& set)
{
    style_.parse_style(text, set);
}

unsigned document_loader::rows() const { return elements_.size(); }

loaded_picture document_loader::load_picture(const char* reference) const
{
    return dorlin::load_picture(*this, reference);
}

} // namespace dorlin
