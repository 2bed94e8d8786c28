// A document that grows around a fixed detail, for the benchmark of one
// tile against document size. Its texture box is 1000 x 1000 units at the
// origin. Thirty shapes (filled rectangles and circles, stroked cubic
// curves) form a small cluster that one tile of level 16 holds whole; every
// other shape lies away from the tile of level 12 around that tile, so at
// levels 12 to 16 the cluster's tile shows the cluster and nothing else.
// The cluster is the same whatever the count, and the same count always
// gives the same document.
#pragma once

#include <string>

namespace dorlin::bench {

constexpr int growth_cluster_shapes = 30;

struct tile_position {
    int x, y;
};

// The tile of `level` (12 to 16) that holds the cluster. Tiles nest, each
// level's four children the halves of its parent, so the tile of a lower
// level is the level-16 tile's position shifted down.
constexpr tile_position growth_cluster_tile(int level)
{
    constexpr int finest = 16, finest_x = 87, finest_y = 151;
    return {finest_x >> (finest - level), finest_y >> (finest - level)};
}

// Writes `shape_count` shapes (at least the cluster's 30; 30 gives the
// cluster alone) to `path`; throws std::runtime_error when it cannot.
void write_growth_document(const std::string& path, int shape_count);

} // namespace dorlin::bench
