// "feTile": the input's subregion repeated over the step's subregion, one
// copy placed where the input's subregion lies. A result pixel may come
// from anywhere in the filter region, so the step reads all of it.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

namespace dorlin {

class fe_tile : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    const char* name() const override { return "feTile"; }
    element_kind kind() const override { return element_kind::fe_tile; }
};

} // namespace dorlin
