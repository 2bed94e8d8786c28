// The contents of a document's patterns, measured and compiled as the
// prepare walk reaches each pattern and kept, by pattern, for as long as
// the document: the paint walks place a pattern with the content kept for
// it, shared with the patterns that borrow it.
#pragma once

#include "compile/render_tree.hpp"
#include "document/pattern_contents.hpp"

#include <agg_basics.h>

#include <memory>
#include <unordered_map>

namespace dorlin {

class document_root;
class visit_context;

class compiled_patterns final : public pattern_contents {
public:
    void borrow(const pattern_element& pattern, pattern_element& from) override;
    bool prepare(pattern_element& pattern) override;

    // The compiled content of `pattern`, null when it has none.
    std::shared_ptr<const render_tree> content_of(const pattern_element& pattern) const;

    // Those of the document whose tables `context` walks with, null when
    // it was loaded without.
    static const compiled_patterns* of(const visit_context& context);

private:
    struct content {
        // Bounds of the content as drawn with the inherited attributes, in
        // content units; empty when nothing of it has vertices.
        agg::rect_d box{0, 0, -1, -1};
        std::shared_ptr<const render_tree> tree;
    };

    // The bounds of the pattern's own content.
    static agg::rect_d measure(pattern_element& pattern);
    // The pattern's own content compiled on its own, resolved from the
    // pattern's ancestors; null when it can't be.
    static std::shared_ptr<const render_tree> compile(pattern_element& pattern);

    std::unordered_map<const pattern_element*, content> contents_;
};

} // namespace dorlin
