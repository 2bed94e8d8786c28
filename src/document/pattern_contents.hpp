// What a pattern paints with is its content compiled, and compiling belongs
// to the layer above the document. That layer hands the prepare walk a
// keeper of contents: as the walk reaches a pattern, the keeper measures
// the pattern's content and compiles it there and then, so that the content
// sees the document as prepared up to that point (a server defined later
// is not prepared yet) and its references count against the load's budget.
// It keeps what it made for the paint walks that place the pattern.
#pragma once

namespace dorlin {

class pattern_element;

class pattern_contents {
public:
    pattern_contents() = default;
    pattern_contents(const pattern_contents&) = delete;
    pattern_contents& operator=(const pattern_contents&) = delete;
    virtual ~pattern_contents() = default;

    // `pattern`, which has no content of its own, takes that of `from`,
    // the pattern it refers to, as far as `from` has been prepared.
    virtual void borrow(const pattern_element& pattern, pattern_element& from) = 0;
    // Measures and compiles the content of `pattern` unless it has one;
    // whether it has content that can paint.
    virtual bool prepare(pattern_element& pattern) = 0;
};

} // namespace dorlin
