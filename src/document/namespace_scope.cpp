/*
 * Keeps a stack of namespace declarations and uses it to translate names as written into the names
 * the engine knows. For each element, open comes before the two lookups, so that its own
 * declarations already apply to it, and close comes at its end with the same depth. While no
 * declaration is in force, both lookups hand back their input untouched.
 */
#include "document/namespace_scope.hpp"

#include <cstring>

namespace dorlin {

// The attributes alternate name and value and end with a null name. Depths must not fall between
// calls without a close, since close pops from the back only.
void namespace_scope::open(int depth, const char* const* attributes)
{
    for (const char* const* a = attributes; a && a[0]; a += 2) {
        const char* name = a[0];
        if (std::strncmp(name, "xmlns", 5) != 0) continue;
        if (name[5] == '\0') bindings_.push_back({std::string(), a[1], depth});
        else if (name[5] == ':' && name[6] != '\0') bindings_.push_back({name + 6, a[1], depth});
    }
}

void namespace_scope::close(int depth)
{
    while (!bindings_.empty() && bindings_.back().depth >= depth) bindings_.pop_back();
}

const namespace_scope::binding* namespace_scope::bound(const std::string& prefix) const
{
    // Searching from the newest binding lets an inner declaration hide an outer one for the same
    // prefix.
    for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b)
        if (b->prefix == prefix) return &*b;
    return nullptr;
}

const char* namespace_scope::element_name(const char* qualified, std::string& buffer) const
{
    if (bindings_.empty()) return qualified;
    const char* colon = std::strchr(qualified, ':');
    const std::string prefix = colon ? std::string(qualified, colon) : std::string();
    if (prefix == "tex") return qualified;
    const binding* b = bound(prefix);
    // "xmlns=''" takes the default namespace back to none: as undeclared.
    if (!b || b->uri.empty()) return qualified;
    if (b->uri != svg_namespace) return nullptr;
    if (!colon) return qualified;
    buffer.assign(colon + 1);
    return buffer.c_str();
}

const char* const* namespace_scope::attribute_names(const char* const* attributes, std::vector<std::string>& names,
                                                    std::vector<const char*>& array) const
{
    if (bindings_.empty()) return attributes;
    // An attribute without a prefix is left alone, because a default namespace doesn't apply to
    // attributes. With "xl" bound to the xlink namespace, "xl:href" becomes "xlink:href".
    auto renamed = [&](const char* name) -> bool {
        const char* colon = std::strchr(name, ':');
        if (!colon || std::strncmp(name, "xmlns", 5) == 0) return false;
        const std::string prefix(name, colon);
        if (prefix == "xlink") return false;
        const binding* b = bound(prefix);
        return b && b->uri == xlink_namespace;
    };
    bool any = false;
    for (const char* const* a = attributes; a && a[0] && !any; a += 2) any = renamed(a[0]);
    if (!any) return attributes;
    names.clear();
    array.clear();
    for (const char* const* a = attributes; a[0]; a += 2)
        names.push_back(renamed(a[0]) ? "xlink:" + std::string(std::strchr(a[0], ':') + 1) : std::string(a[0]));
    // Pointers are taken only once names is complete: growing the vector moves its strings and
    // could leave earlier pointers dangling. The result lasts until names or array changes.
    std::size_t k = 0;
    for (const char* const* a = attributes; a[0]; a += 2, ++k) {
        array.push_back(names[k].c_str());
        array.push_back(a[1]);
    }
    array.push_back(nullptr);
    return array.data();
}

} // namespace dorlin
