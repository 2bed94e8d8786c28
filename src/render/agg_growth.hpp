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
// These are explicit specialisations: every translation unit that sorts
// the rasteriser's cells must see them, which including the rasteriser
// through raster_types.hpp ensures.
#pragma once

#include <agg_array.h>
#include <agg_rasterizer_scanline_aa.h>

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

} // namespace dorlin::agg_growth

namespace agg {

template <> void pod_vector<cell_aa*>::capacity(unsigned cap, unsigned extra_tail);
template <> void dorlin::agg_growth::sorted_rows::capacity(unsigned cap, unsigned extra_tail);
template <> void rasterizer_cells_aa<cell_aa>::allocate_block();

} // namespace agg
