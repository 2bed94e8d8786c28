#include "base/agg_growth.hpp"

#include <cstring>

namespace agg {

using dorlin::agg_growth::add_vertex_block;
using dorlin::agg_growth::replace_array;

template <> void vertex_block_storage<float, 8, 256>::allocate_block(unsigned nb)
{
    add_vertex_block(m_coord_blocks, m_cmd_blocks, m_max_blocks, m_total_blocks, nb, block_size, block_pool);
}

template <> void vertex_block_storage<double, 8, 256>::allocate_block(unsigned nb)
{
    add_vertex_block(m_coord_blocks, m_cmd_blocks, m_max_blocks, m_total_blocks, nb, block_size, block_pool);
}

// As the library's: the size drops to 0 and the capacity only grows.
template <> void pod_vector<cell_aa*>::capacity(unsigned cap, unsigned extra_tail)
{
    m_size = 0;
    if (cap > m_capacity) replace_array(m_array, m_capacity, cap + extra_tail);
}

template <> void dorlin::agg_growth::sorted_rows::capacity(unsigned cap, unsigned extra_tail)
{
    m_size = 0;
    if (cap > m_capacity) replace_array(m_array, m_capacity, cap + extra_tail);
}

// As the library's, but the block is had before the table grows for it, so
// a failure leaves the table as it was and every table holds a block.
template <> void rasterizer_cells_aa<cell_aa>::allocate_block()
{
    if (m_curr_block >= m_num_blocks) {
        cell_aa* block = pod_allocator<cell_aa>::allocate(cell_block_size);
        if (m_num_blocks >= m_max_blocks) {
            cell_aa** table = nullptr;
            try {
                table = pod_allocator<cell_aa*>::allocate(m_max_blocks + cell_block_pool);
            } catch (...) {
                pod_allocator<cell_aa>::deallocate(block, cell_block_size);
                throw;
            }
            if (m_cells) {
                std::memcpy(table, m_cells, m_max_blocks * sizeof(cell_aa*));
                pod_allocator<cell_aa*>::deallocate(m_cells, m_max_blocks);
            }
            m_cells = table;
            m_max_blocks += cell_block_pool;
        }
        m_cells[m_num_blocks++] = block;
    }
    m_curr_cell_ptr = m_cells[m_curr_block++];
}

} // namespace agg
