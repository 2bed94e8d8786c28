/*
 * Maps a variant code to shaping features by asking the face for tags in order of preference, and
 * flags the letters that have to be made by size because none of their tags is there.
 */
#include "compile/text/caps_variant.hpp"

#include "document/attribute_record.hpp"
#include "fonts/face_shaper.hpp"

#include <initializer_list>

namespace dorlin {

namespace {

constexpr font_feature::tag_type smcp = font_feature::make_tag('s', 'm', 'c', 'p');
constexpr font_feature::tag_type c2sc = font_feature::make_tag('c', '2', 's', 'c');
constexpr font_feature::tag_type pcap = font_feature::make_tag('p', 'c', 'a', 'p');
constexpr font_feature::tag_type c2pc = font_feature::make_tag('c', '2', 'p', 'c');
constexpr font_feature::tag_type unic = font_feature::make_tag('u', 'n', 'i', 'c');
constexpr font_feature::tag_type titl = font_feature::make_tag('t', 'i', 't', 'l');

} // namespace

caps_setting caps_of(std::uint32_t variant, const face_shaper* face)
{
    caps_setting s;
    // Without a face no tag is found, so each case that goes through take flags its letters as
    // made.
    auto has = [&](font_feature::tag_type tag) { return face && face->has_substitution(tag); };
    // The first of the tags the face has, else the letters are made.
    auto take = [&](std::initializer_list<font_feature::tag_type> tags, bool& made) {
        for (const font_feature::tag_type tag : tags) {
            if (has(tag)) {
                s.features.push_back({tag, 1});
                return;
            }
        }
        made = true;
    };
    switch (variant) {
    case variant_code::small_caps: take({smcp}, s.lower_made); break;
    case variant_code::all_small_caps:
        // Lower case and capitals are settled apart: a face with smcp but no c2sc gets the feature
        // and has only its capitals made.
        take({smcp}, s.lower_made);
        take({c2sc}, s.capitals_made);
        break;
    case variant_code::petite_caps: take({pcap, smcp}, s.lower_made); break;
    case variant_code::all_petite_caps:
        take({pcap, smcp}, s.lower_made);
        take({c2pc, c2sc}, s.capitals_made);
        break;
    // Only capitals can be flagged here; lower_made stays false whatever the face has.
    case variant_code::unicase: take({unic, c2sc}, s.capitals_made); break;
    case variant_code::titling_caps:
        // Added directly rather than through take, which would flag letters as made where the tag
        // is missing.
        if (has(titl)) s.features.push_back({titl, 1});
        break;
    default: break;
    }
    return s;
}

} // namespace dorlin
