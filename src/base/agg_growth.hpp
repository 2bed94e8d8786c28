// Growth of the geometry library's arrays that survives a failed
// allocation.
//
// The library's pod_vector::capacity and pod_array::resize free the old
// array before they allocate the new one. When that allocation throws, the
// object keeps the freed pointer (and the new size): the next sort of the
// rasteriser's cells writes through it and the destructor frees it again,
// which corrupts the heap. For the two arrays the rasteriser grows with
// every larger shape (its sorted cells and rows), the growth is replaced
// here by one that allocates first and changes nothing when that fails.
// (Scanlines and the span buffer grow only up to the canvas width; the
// raster canvas sizes them once from empty, where a failure leaves no
// pointer behind.)
//
// The rasteriser's cell blocks have the same fault the other way round: the
// table of blocks is grown before the block is allocated, and a table with
// no block in it is never freed. Their allocation is replaced too, block
// first.
//
// Path storage grows the same way: its first block's table is never freed
// when the block itself can't be had. Its blocks are allocated first too.
//
// These are explicit specialisations: every translation unit that sorts
// the rasteriser's cells or adds vertices to a path storage must see them,
// which including the rasteriser through raster_types.hpp and the storages
// through path_storage.hpp and draw_item.hpp ensures.
#pragma once

#include <agg_array.h>
#include <agg_path_storage.h>
#include <agg_rasterizer_scanline_aa.h>

#include <cstring>

namespace dorlin::agg_growth {

// The rasteriser's row table type is private to it; an explicit
// instantiation may name private members, and hands the type out through
// a friend function's return type.
template <class Member> struct member_of;
template <class Class, class Member> struct member_of<Member Class::*> {
    using type = Member;
};
struct sorted_rows_key {
    friend auto sorted_rows_member(sorted_rows_key);
};
template <class Pointer, Pointer member> struct expose_sorted_rows {
    friend auto sorted_rows_member(sorted_rows_key) { return member; }
};
template struct expose_sorted_rows<decltype(&agg::rasterizer_cells_aa<agg::cell_aa>::m_sorted_y),
                                   &agg::rasterizer_cells_aa<agg::cell_aa>::m_sorted_y>;
using sorted_rows = member_of<decltype(sorted_rows_member(sorted_rows_key{}))>::type;

// Puts an array of `size` elements in place of `array` (of `held`
// elements): allocated first, so a throw leaves both as they were.
template <class T>
void replace_array(T*& array, unsigned& held, unsigned size)
{
    T* fresh = size ? agg::pod_allocator<T>::allocate(size) : nullptr;
    agg::pod_allocator<T>::deallocate(array, held);
    array = fresh;
    held = size;
}

// Puts block `nb` of a path storage in place: the block is had first, then
// the table grows for it if it must, so a throw leaves the storage as it
// was. A block holds `block_size` vertices: two coordinates and a command
// byte each.
template <class T>
void add_vertex_block(T**& coords, unsigned char**& commands, unsigned& max_blocks, unsigned& total_blocks,
                      unsigned nb, unsigned block_size, unsigned block_pool)
{
    const unsigned block_elements = block_size * 2 + block_size / sizeof(T);
    T* block = agg::pod_allocator<T>::allocate(block_elements);
    if (nb >= max_blocks) {
        T** table = nullptr;
        try {
            table = agg::pod_allocator<T*>::allocate((max_blocks + block_pool) * 2);
        } catch (...) {
            agg::pod_allocator<T>::deallocate(block, block_elements);
            throw;
        }
        // One allocation: coordinate pointers, then command pointers.
        auto** table_commands = reinterpret_cast<unsigned char**>(table + max_blocks + block_pool);
        if (coords) {
            std::memcpy(table, coords, max_blocks * sizeof(T*));
            std::memcpy(table_commands, commands, max_blocks * sizeof(unsigned char*));
            agg::pod_allocator<T*>::deallocate(coords, max_blocks * 2);
        }
        coords = table;
        commands = table_commands;
        max_blocks += block_pool;
    }
    coords[nb] = block;
    commands[nb] = reinterpret_cast<unsigned char*>(block + block_size * 2);
    ++total_blocks;
}

} // namespace dorlin::agg_growth

namespace agg {

template <> void vertex_block_storage<float, 8, 256>::allocate_block(unsigned nb);
template <> void vertex_block_storage<double, 8, 256>::allocate_block(unsigned nb);

template <> void pod_vector<cell_aa*>::capacity(unsigned cap, unsigned extra_tail);
template <> void dorlin::agg_growth::sorted_rows::capacity(unsigned cap, unsigned extra_tail);
template <> void rasterizer_cells_aa<cell_aa>::allocate_block();

} // namespace agg
