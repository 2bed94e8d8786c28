// The keywords every CSS property takes besides its own values: "inherit",
// "initial" and "unset". CSS reads a keyword with white space around it and
// its letters in any case; the properties that have taken a narrower
// spelling keep it, since a value they don't take as the keyword reads on
// as an ordinary value of the property (often one that ends the document).
#pragma once

namespace dorlin {

enum class wide_keyword { none, inherit, initial, unset };

enum class keyword_spelling {
    // White space around the word, its letters in any case.
    css,
    // White space around the word, in lower case.
    lower_case,
    // Spaces (no tabs or line ends) around the word, in lower case.
    spaced_lower_case,
    // The word in lower case and nothing else.
    bare,
};

// Which keyword `text` is when spelled so; none for any other text.
wide_keyword read_wide_keyword(const char* text, keyword_spelling spelling);

inline bool is_wide_keyword(const char* text, wide_keyword word, keyword_spelling spelling)
{
    return read_wide_keyword(text, spelling) == word;
}

} // namespace dorlin
