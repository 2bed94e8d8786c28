// The cascade of style sheets over one file: which sheet declarations
// reach which element, and the element's run of entries rebuilt in the one
// order that decides between them and the element's own attributes.
#include "document/document_loader.hpp"
#include "document/element_table.hpp"
#include "document/style_cascade.hpp"
#include "document/attribute_table.hpp"
#include "document/elements/structure/element.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace dorlin {

namespace {

// Sorted, for binary search.
constexpr std::array<std::string_view, 62> style_properties = {
    "alignment-baseline", "baseline-shift", "clip-path", "clip-rule", "color", "color-interpolation-filters", "direction", "display",
    "dominant-baseline", "fill", "fill-opacity", "fill-rule", "filter", "flood-color", "flood-opacity", "font",
    "font-family", "font-feature-settings", "font-kerning", "font-size", "font-stretch", "font-style", "font-variant", "font-variant-caps", "font-weight",
    "isolation", "kerning", "letter-spacing", "lighting-color", "marker", "marker-end", "marker-mid", "marker-start",
    "mask", "mix-blend-mode", "opacity", "overflow", "paint-order", "stop-color", "stop-opacity", "stroke",
    "stroke-dasharray", "stroke-dashoffset", "stroke-linecap", "stroke-linejoin", "stroke-miterlimit", "stroke-opacity",
    "stroke-width", "text-anchor", "text-decoration",
    "text-decoration-color", "text-decoration-line", "text-decoration-style", "transform", "transform-box", "transform-origin", "unicode-bidi", "visibility",
    "white-space", "word-spacing", "writing-mode", "xml:space"};

// The binary search relies on this order. Listing fewer than 62 names would leave empty views at
// the end of the array, and the build would stop here.
static_assert(std::ranges::is_sorted(style_properties) && !style_properties.back().empty());

// These three are gathered in style_ and written as one font at the end of restyle, not declared
// one by one.
bool is_font_part(const std::string& name)
{
    return name == "font-family" || name == "font-style" || name == "font-weight";
}

// A sheet declaration as it takes part in the cascade.
struct matched_declaration {
    css_specificity specificity;
    int rule;
    int position; // within the rule
    const css_declaration* declaration;
    bool operator<(const matched_declaration& o) const
    {
        // Weakest first: at equal specificity a declaration of rule 5 sorts after one of rule 2,
        // is applied later and so prevails.
        if (specificity != o.specificity) return specificity < o.specificity;
        if (rule != o.rule) return rule < o.rule;
        return position < o.position;
    }
};

// The words of a class attribute, each once.
std::vector<std::string> class_words(const std::string* list)
{
    std::vector<std::string> words;
    if (!list) return words;
    std::size_t i = 0;
    while (i < list->size()) {
        while (i < list->size() && std::isspace(static_cast<unsigned char>((*list)[i]))) ++i;
        std::size_t start = i;
        while (i < list->size() && !std::isspace(static_cast<unsigned char>((*list)[i]))) ++i;
        if (i > start) words.push_back(list->substr(start, i - start));
    }
    // Sorting brings equal words together, as unique removes only neighbours. A repeated word
    // would make candidates visit the same selectors twice.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// Selectors filed under what their last compound needs most narrowly, so
// an element only tries the selectors that could match it.
class selector_index {
public:
    struct filed {
        const css_selector* selector;
        int rule;
        int number; // the selector's place among all, for the match memo
    };

    // The index keeps pointers into `rules`, so the vector must outlive it and stay unchanged
    // meanwhile.
    explicit selector_index(const std::vector<css_rule>& rules)
    {
        int number = 0;
        for (int r = 0; r < int(rules.size()); ++r) {
            for (const css_selector& s : rules[std::size_t(r)].selectors) {
                const css_compound& last = s.compounds.back();
                filed f{&s, r, number++};
                // Each selector is filed in one place only. A compound with classes a and b, a
                // first, goes under a alone; an element with both words still reaches it through
                // a.
                if (!last.ids.empty()) by_id_[last.ids.front()].push_back(f);
                else if (!last.classes.empty()) by_class_[last.classes.front()].push_back(f);
                else if (!last.tag.empty()) by_tag_[last.tag].push_back(f);
                else any_.push_back(f);
            }
        }
    }

    // Visits a selector at most once per node. A candidate has only met its filing key, so the
    // caller must still match the whole selector.
    template <class Visit>
    void candidates(const style_node& n, Visit&& visit) const
    {
        auto from = [&](const auto& map, const std::string& key) {
            auto it = map.find(key);
            if (it != map.end())
                for (const filed& f : it->second) visit(f);
        };
        if (const std::string* id = n.attribute("id")) from(by_id_, *id);
        for (const std::string& word : class_words(n.attribute("class"))) from(by_class_, word);
        from(by_tag_, n.tag);
        for (const filed& f : any_) visit(f);
    }

private:
    std::unordered_map<std::string, std::vector<filed>> by_id_;
    std::unordered_map<std::string, std::vector<filed>> by_class_;
    std::unordered_map<std::string, std::vector<filed>> by_tag_;
    std::vector<filed> any_;
};

} // namespace

bool is_style_property(const std::string& name)
{
    return std::binary_search(style_properties.begin(), style_properties.end(), std::string_view(name));
}

bool is_css_type(const std::string* type)
{
    if (!type) return true;
    std::string t;
    // " Text/CSS " becomes "text/css", and a type made of blanks counts as none. Parameters aren't
    // removed, so "text/css;charset=utf-8" is refused.
    for (char c : *type)
        if (!std::isspace(static_cast<unsigned char>(c))) t += char(std::tolower(static_cast<unsigned char>(c)));
    return t.empty() || t == "text/css";
}

// Each start tag opens a node, whatever its name, so each needs one close_style_node call to keep
// the tree's open nodes in step with the file.
void document_loader::open_style_node(const char* name, const char** attributes)
{
    if (!cascade()) return;
    style_cascade& c = *cascade();
    const int node = c.tree.open(name, attributes);
    // While a sheet is being gathered, a style element nested in it doesn't take over or clear the
    // text.
    if (std::strcmp(name, "style") == 0 && c.sheet_node == -1 && is_css_type(c.tree.node(node).attribute("type"))) {
        c.sheet_node = node;
        c.sheet_text.clear();
    }
}

void document_loader::close_style_node()
{
    if (!cascade()) return;
    style_cascade& c = *cascade();
    // Only the end of the node that began the gathering ends it. This must come before the tree
    // closes the node, since innermost() would then give its parent.
    if (c.sheet_node != -1 && c.sheet_node == c.tree.innermost()) {
        c.sheet_node = -1;
        std::vector<css_rule> read = read_css_sheet(c.sheet_text);
        c.sheet_text.clear();
        // Sheets add to one list, so a rule's index follows source order across all style elements
        // of the file and can break ties.
        for (css_rule& r : read) c.rules.push_back(std::move(r));
    }
    c.tree.close();
}

// For each element, collects the matching rules, flattens them into declarations from weakest to
// strongest, and passes the normal and important ones to restyle. Selectors and declarations are
// held by pointer, so cascade.rules must not change during the loop. An element that nothing
// matches keeps its entries as they were.
void document_loader::apply_style_sheets(style_cascade& cascade)
{
    const selector_index index(cascade.rules);
    style_tree::memo notes;
    std::vector<std::pair<css_specificity, int>> hits; // the best specificity per matched rule
    std::vector<matched_declaration> matched;
    for (styled_element& styled : cascade.elements) {
        // The pointer is only compared here, not followed, so an element no longer in its row is
        // passed over before restyle would use it.
        if (elements_.at(styled.index) != styled.item) continue;
        hits.clear();
        index.candidates(cascade.tree.node(styled.node), [&](const selector_index::filed& f) {
            if (cascade.tree.matches(*f.selector, f.number, styled.node, notes)) hits.emplace_back(f.selector->specificity(), f.rule);
        });
        if (hits.empty()) continue;
        // A rule matched through several of its selectors counts once, with
        // the most specific of them.
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second < b.second : b.first < a.first;
        });
        matched.clear();
        for (std::size_t i = 0; i < hits.size(); ++i) {
            // The hits of one rule stand together, highest specificity first, so skipping the
            // repeats keeps the strongest.
            if (i > 0 && hits[i].second == hits[i - 1].second) continue;
            const css_rule& rule = cascade.rules[std::size_t(hits[i].second)];
            // Names outside the property table are dropped. Positions still count them, which is
            // harmless because only their order is compared.
            for (int p = 0; p < int(rule.declarations.size()); ++p)
                if (is_style_property(rule.declarations[std::size_t(p)].name))
                    matched.push_back({hits[i].first, hits[i].second, p, &rule.declarations[std::size_t(p)]});
        }
        if (matched.empty()) continue;
        std::sort(matched.begin(), matched.end());
        std::vector<const css_declaration*> normal;
        std::vector<const css_declaration*> important;
        // Splitting after the sort leaves both lists in order, weakest first.
        for (const matched_declaration& m : matched) (m.declaration->important ? important : normal).push_back(m.declaration);
        restyle(styled, normal, important);
    }
}

// The element's run is written again from its end of the table: its own
// entries copied in their places, sheet declarations read anew between
// them. An own declaration that left no entries (it set a field of the
// element) is read again only where a sheet declaration of the same name
// could have changed that field.
void document_loader::restyle(styled_element& styled, const std::vector<const css_declaration*>& normal,
                              const std::vector<const css_declaration*>& important)
{
    element& e = *styled.item;
    // Read before the run is emptied below, because own entries are copied from this old range.
    const int first = e.first_attribute();
    const int last = e.last_attribute();
    bool sheet_font = false;
    auto in_sheet = [&](const std::string& name) {
        for (const auto* list : {&normal, &important})
            for (const css_declaration* d : *list)
                if (d->name == name) return true;
        return false;
    };
    // Notes whether any sheet declaration touches the font, which decides at the end between the
    // font already composed and one built anew.
    for (const auto* list : {&normal, &important})
        for (const css_declaration* d : *list) sheet_font = sheet_font || is_font_part(d->name) || d->name == "font";

    // Parts left from another element would otherwise mix into this one's font.
    style_.clear_font_parts();
    e.set_attribute_run(-1, -1);
    // Replays the own declarations of one origin in the order written: font parts are gathered,
    // recorded entries copied, and the rest declared again if a sheet names them.
    auto own = [&](own_origin origin) {
        for (const own_declaration& d : styled.own) {
            if (d.origin != origin) continue;
            if (is_font_part(d.name)) {
                style_.take_font_part(d.name.c_str(), d.value.c_str());
            } else if (d.first_entry != d.end_entry) {
                for (unsigned i = d.first_entry; i < d.end_entry; ++i) {
                    // Only entries inside the old run are copied. With a run of 40 to 47 and a
                    // declaration covering [46, 50), 46 and 47 are taken, 48 and 49 left out.
                    if (first == -1 || int(i) < first || int(i) > last) continue;
                    // Copied by value, so nothing refers into the table while add_attribute adds
                    // to it.
                    const attribute_entry copy = *attributes_.at(int(i));
                    add_attribute(e, copy.slot, copy.value);
                }
            } else if (in_sheet(d.name)) {
                // Both style origins are declared as style, important or not; every other origin
                // is declared as an attribute.
                const bool in_style = d.origin == own_origin::style || d.origin == own_origin::style_important;
                declare(e, in_style ? declaration_source::style : declaration_source::attribute, d.name.c_str(),
                        d.value.c_str());
            }
        }
    };
    auto sheet = [&](const std::vector<const css_declaration*>& list) {
        // A part that style_ takes is held back for the font; anything else is declared at once,
        // so later and stronger declarations follow weaker ones.
        for (const css_declaration* d : list)
            if (!style_.take_font_part(d->name.c_str(), d->value.c_str()))
                declare(e, declaration_source::sheet, d->name.c_str(), d->value.c_str());
    };
    // The call order is the cascade. A fill attribute written before the style gives way to a
    // normal sheet fill, that to the style's fill, that to an important sheet fill, and an
    // important one in the style comes last.
    own(own_origin::before_style);
    sheet(normal);
    own(own_origin::style);
    own(own_origin::after_style);
    sheet(important);
    own(own_origin::style_important);
    // Without a sheet font the gathered parts are dropped and the composed font is replayed.
    // Otherwise that font is left out, since it was made without the sheet, and the parts from
    // both sides are applied together.
    if (!sheet_font) {
        style_.clear_font_parts();
        own(own_origin::composed_font);
    } else if (style_.has_font_parts()) {
        apply_font_parts(e);
    }
}

} // namespace dorlin
