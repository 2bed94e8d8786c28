// The XML namespaces in force while a file is read: elements are SVG by the
// namespace their prefix (or the default) is bound to, not by the prefix
// itself, and attributes in the xlink namespace are xlink attributes under
// any prefix. The loader keeps the bindings itself instead of letting the
// XML reader do it, because the reader's namespace mode rejects the
// undeclared "xlink:" and "tex:" prefixes that documents and wrappers
// have always used: names with no declaration in force keep the meaning
// they are written with.
#pragma once

#include <string>
#include <vector>

namespace dorlin {

class namespace_scope {
public:
    static constexpr const char* svg_namespace = "http://www.w3.org/2000/svg";
    static constexpr const char* xlink_namespace = "http://www.w3.org/1999/xlink";

    // An element at `depth` starts: its xmlns and xmlns:prefix attributes
    // bind for it and its descendants.
    void open(int depth, const char* const* attributes);
    // The element at `depth` ends, and the bindings it made with it.
    void close(int depth);

    // The name by which the engine knows the element: its local name when
    // it is bound to the SVG namespace, the name as written when no
    // declaration binds its prefix (or, unprefixed, when no default
    // namespace is declared), and null for an element of another
    // namespace. "tex:" names are always kept as written. `buffer` may
    // hold the answer.
    const char* element_name(const char* qualified, std::string& buffer) const;

    // The attributes with every name in the xlink namespace written with
    // the "xlink:" prefix; `attributes` itself when none needs it. `names`
    // and `array` hold what the answer points to.
    const char* const* attribute_names(const char* const* attributes, std::vector<std::string>& names,
                                       std::vector<const char*>& array) const;

private:
    struct binding {
        std::string prefix; // empty for the default namespace
        std::string uri;
        int depth;
    };
    // The binding in force for `prefix`, null when none is declared.
    const binding* bound(const std::string& prefix) const;

    std::vector<binding> bindings_;
};

} // namespace dorlin
