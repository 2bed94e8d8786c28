// Helpers for tests that load documents and look at the tree: elements by
// id, walks traced as lists of element names and rows, resolved
// presentation state and the message a load fails with.
#pragma once

#include "document/document_loader.hpp"
#include "document/document_root.hpp"
#include "document/elements/structure/element.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "document/visit_context.hpp"
#include "base/exception.hpp"
#include "support/base/fixtures.hpp"

#include <string>

namespace dorlin::testing {

// "name#row" for each element a walk enters, in order.
inline std::string entry_text(const element& e) { return std::string(e.name()) + "#" + std::to_string(e.index()); }

class trace_context : public visit_context {
public:
    explicit trace_context(visit_mode mode) : visit_context(mode) {}
    void entering(const element& e) override
    {
        trace += trace.empty() ? "" : " ";
        trace += entry_text(e);
    }
    std::string trace;
};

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
