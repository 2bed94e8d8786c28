// Reads one path of the document's shared storage: rewind places the read
// position at the path's first vertex, and reading goes on until the stop
// command that separates it from the next path, or the end of the storage.
// Without a storage every path is empty.
#pragma once

#include "base/path_storage.hpp"
#include "base/vertex_source.hpp"

namespace dorlin {

class path_storage_reader : public vertex_source {
public:
    explicit path_storage_reader(const path_storage* storage = nullptr) : storage_(storage) {}

    void attach(const path_storage* storage) { storage_ = storage; }
    const path_storage* storage() const { return storage_; }

    // A path id past the end (a shape that never got a path, id -1) reads
    // as an empty path.
    void rewind(unsigned start) override { position_ = start; }

    unsigned vertex(double* x, double* y) override
    {
        if (!storage_ || position_ >= storage_->total_vertices()) return agg::path_cmd_stop;
        return storage_->vertex(position_++, x, y);
    }

private:
    const path_storage* storage_;
    unsigned position_ = 0;
};

} // namespace dorlin
