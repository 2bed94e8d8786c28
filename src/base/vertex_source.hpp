// The path interface every geometry producer offers the canvas: rewind to a
// path, then read vertices until the stop command. Commands are the
// library's codes (stop 0, move_to 1, line_to 2, curve3 3, curve4 4,
// end_poly 0x0F with the close flag 0x40).
#pragma once

namespace dorlin {

class vertex_source {
public:
    virtual ~vertex_source() = default;
    virtual void rewind(unsigned path_id) = 0;
    virtual unsigned vertex(double* x, double* y) = 0;
};

} // namespace dorlin
