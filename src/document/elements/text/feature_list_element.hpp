// One shared "font-feature-settings" list, keyed by its normalised text so
// that equal lists share one element. The features are read once, when the
// value is read, and handed to shaping as they are.
#pragma once

#include "base/font_feature.hpp"
#include "document/elements/structure/element.hpp"

#include <string>
#include <vector>

namespace dorlin {

class feature_list_element : public element {
public:
    feature_list_element(element* parent, int depth, std::string key, std::vector<font_feature> features)
        : element(parent, depth), key_text_(std::move(key)), features_(std::move(features))
    {
        set_key(key_text_.c_str());
    }
    const char* name() const override { return "ext:features"; }
    element_kind kind() const override { return element_kind::feature_list; }

    // In the order written: a later setting of a tag wins.
    const std::vector<font_feature>& features() const { return features_; }

private:
    std::string key_text_;
    std::vector<font_feature> features_;
};

} // namespace dorlin
