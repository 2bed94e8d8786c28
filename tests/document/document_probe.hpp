// Helpers for tests that load documents and look at the tree: fixture
// paths, walks traced as lists of element names and rows, and resolved
// presentation state.
#pragma once

#include "compile/element_bounds.hpp"
#include "compile/text/text_drawing.hpp"
#include "document/document_loader.hpp"
#include "document/document_root.hpp"
#include "document/elements/structure/element.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "document/visit_context.hpp"
#include "document/canvas.hpp"
#include "base/exception.hpp"

#include <string>
#include <unistd.h>

namespace dorlin::testing {

inline std::string fixture(const std::string& folder, const std::string& name)
{
    return std::string(DORLIN_FIXTURES) + "/" + folder + "/" + name;
}

// Wrapper files name their documents relative to the working directory,
// so tests that load wrappers run inside the fixture folder.
class working_directory {
public:
    explicit working_directory(const std::string& path)
    {
        char* here = getcwd(nullptr, 0);
        saved_ = here ? here : ".";
        std::free(here);
        if (chdir(path.c_str()) != 0) saved_.clear();
    }
    ~working_directory()
    {
        if (!saved_.empty() && chdir(saved_.c_str()) != 0) {
        }
    }

private:
    std::string saved_;
};

// "name#row" for each element a walk enters, in order.
inline std::string entry_text(const element& e) { return std::string(e.name()) + "#" + std::to_string(e.index()); }

class trace_context : public visit_context {
public:
    explicit trace_context(int mode) : visit_context(mode) {}
    void entering(const element& e) override
    {
        trace += trace.empty() ? "" : " ";
        trace += entry_text(e);
    }
    std::string trace;
};

// A canvas that draws nothing and notes, for each element the walk enters,
// its name and row and the fill colour in force at that moment.
class trace_canvas : public canvas {
public:
    explicit trace_canvas(int mode) : canvas(mode) {}
    void draw_path(unsigned, const agg::trans_affine&, attribute_record&) override {}
    unsigned draw_text(text_container& text) override { return lay_out_text(text, *this); }
    void report_document_size(double width, double height) override
    {
        document_width = width;
        document_height = height;
    }
    void entering(const element& e) override
    {
        trace += trace.empty() ? "" : " ";
        trace += entry_text(e);
        fills.push_back(record().colour(slot::fill_colour));
        transforms.push_back(base_transform());
    }
    std::string trace;
    std::vector<packed_argb> fills;
    std::vector<agg::trans_affine> transforms;
    double document_width = 0;
    double document_height = 0;
};

// The walk of the root's descendants in a mode, as entry_text items.
inline std::string walk_trace(document_root& root, int mode)
{
    if (mode == visit_mode::measure || mode == visit_mode::paint) {
        trace_canvas walk(mode);
        root.walk(walk);
        return walk.trace;
    }
    trace_context walk(mode);
    root.walk(walk);
    return walk.trace;
}

// The element registered under an id, or null.
inline element* by_id(document_root& root, const char* id)
{
    return root.elements().at(root.elements().find(id));
}

// The presentation state an element draws with: the defaults, then every
// ancestor's entries from the root down, then its own.
inline attribute_record resolved(element& e)
{
    collect_context collect;
    e.visit_ancestors(collect);
    return collect.record();
}

// The message a load fails with, or "" when it loads.
inline std::string load_error(document_root& root, const std::string& path)
{
    try {
        root.load(path.c_str());
    } catch (const document_error& e) {
        return e.msg();
    }
    return "";
}

} // namespace dorlin::testing
