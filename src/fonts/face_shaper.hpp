// Shapes runs of characters in one font file with HarfBuzz: substitutions
// (ligatures, the joined forms of Arabic, the clusters of Indic scripts) and
// positions (pair kerning and marks from the font's own tables). Positions
// come in unscaled font units and are turned into pixels of the 72-pixel em
// here, so they are exact whatever size the text is set at.
//
// A shaper is read-only once made and HarfBuzz shapes with one font on
// several threads at once, so the shaper needs no lock.
#pragma once

#include "base/font_feature.hpp"

#include <cstdint>
#include <span>
#include <vector>

typedef struct hb_font_t hb_font_t;

namespace dorlin {

// One glyph of a shaped run, in em pixels, y downward. `cluster` is the
// index, in the text handed to `shape`, of the first character the glyph
// stands for.
struct shaped_glyph {
    unsigned glyph = 0;
    unsigned cluster = 0;
    double advance = 0.0;
    double x_offset = 0.0;
    double y_offset = 0.0;
};

// The baselines a text may be set on, in em pixels. Across the page they
// are heights above the alphabetic baseline; down a column, distances to
// the right of the central baseline, about which upright glyphs centre.
struct face_baselines {
    double alphabetic = 0.0;
    double middle = 0.0;  // half the x-height; down a column, central
    double central = 0.0; // halfway between the ideographic em box's edges
    double ideographic = 0.0; // the em box's under (left) edge
    double hanging = 0.0;
    double mathematical = 0.0;
    double text_top = 0.0;    // the em box's over (right) edge
    double text_bottom = 0.0; // the em box's under (left) edge
};

// The baseline a script is set on by default.
enum class script_baseline { alphabetic, hanging, ideographic };

class face_shaper {
public:
    static constexpr double em_pixels = 72.0;

    face_shaper(const char* path, unsigned index);
    ~face_shaper();
    face_shaper(const face_shaper&) = delete;
    face_shaper& operator=(const face_shaper&) = delete;

    bool loaded() const { return font_ != nullptr; }

    // Shapes text[first, first + count); the characters around the run are
    // its context (a letter joins to its neighbour across a run's edge).
    // Glyphs come in visual order: right to left runs come reversed. The
    // features are set over the whole run after the face's defaults, a
    // later one of a tag winning.
    void shape(const std::uint32_t* text, unsigned length, unsigned first, unsigned count, bool right_to_left,
               std::span<const font_feature> features, std::vector<shaped_glyph>& out) const;

    // Whether the face's substitutions have the feature (small capitals
    // "smcp", say) in any script.
    bool has_substitution(font_feature::tag_type tag) const;

    // The size small capitals are made at from capitals where the face has
    // none of its own: its x-height over its cap height, as its OS/2 table
    // gives them, else 0.7.
    double synthetic_small_caps_scale() const { return small_caps_scale_; }

    // The script of a character for cutting text into runs; 0 for the
    // characters every script shares (spaces, digits, punctuation, marks),
    // which join the run around them.
    static std::uint32_t script_of(std::uint32_t code);
    // Whether letters of the script join one another in a word (Arabic,
    // Syriac, Mongolian, N'Ko ...), so that no room may come between them.
    static bool is_cursive_script(std::uint32_t script);

    // Whether the face has a glyph of its own for the character.
    bool covers(std::uint32_t code) const;

    // The default baseline of the character's script; alphabetic for the
    // characters every script shares.
    static script_baseline baseline_of(std::uint32_t code);

    // From the face's tables, or as HarfBuzz derives them where it has none.
    const face_baselines& baselines() const { return baselines_; }
    const face_baselines& column_baselines() const { return column_baselines_; }

private:
    hb_font_t* font_ = nullptr;
    double units_to_pixels_ = 0.0;
    face_baselines baselines_;
    face_baselines column_baselines_;
    double small_caps_scale_ = 0.7;
    std::vector<font_feature::tag_type> substitutions_;
};

} // namespace dorlin
