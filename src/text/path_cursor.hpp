// Lays glyphs along a path: the pen is a distance along the path. Each
// glyph is centred on the path point at the middle of its advance and turned
// to the chord from its start point to its end point; a glyph that would
// leave the path is not drawn. Vertical text runs left to right here.
#pragma once

#include "render/path_storage_reader.hpp"
#include "text/conv_locator.hpp"
#include "text/glyph_cursor.hpp"

namespace dorlin {

class path_cursor : public glyph_cursor {
public:
    // The path that starts at `start` in the storage, moved by `matrix`.
    path_cursor(const path_storage* storage, unsigned start, const agg::trans_affine& matrix);

    void start(double x, double y, const character_list& list, unsigned first, unsigned count, double dx, double dy,
               double angle) override;
    // The distance along the path at which the current glyph starts.
    double position_x() const override { return glyph_start_; }
    double position_y() const override { return 0.0; }
    agg::trans_affine glyph_matrix() override;
    bool advance() override;

    // The distance the first chunk starts from.
    void set_position(double distance) { glyph_start_ = distance; }
    conv_locator& locator() { return locator_; }

private:
    path_storage_reader reader_;
    conv_locator locator_;
    double glyph_start_ = 0.0;
};

} // namespace dorlin
