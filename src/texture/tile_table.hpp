// The records that exist, found by key: a hash table with chained buckets
// that samplers search without a lock while one writer at a time (the
// cache, under its lock) inserts, unlinks and grows it. Memory grows with
// the records, not with the size of the levels they belong to.
//
// A search that runs into a bucket array being regrown may miss a record
// that exists (a chain it follows is being relinked), never find a wrong
// one: a miss sends the sampler to the locked path, which searches again.
#pragma once

#include "texture/tile.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dorlin {

class tile_table {
public:
    // A bucket array, unlinked by grow(); the caller frees it once no
    // sampler can still be reading it.
    struct buckets {
        int shift;         // 64 - log2 of the bucket count
        std::size_t count; // a power of two
        std::atomic<tile*>* heads;
    
        // Fibonacci hashing: the key's bits mixed by one multiplication, the
        // bucket taken from the top bits.
        std::atomic<tile*>& head(tile_key key) const { return heads[index(key)]; }
        std::size_t index(tile_key key) const { return std::size_t((key * 0x9e3779b97f4a7c15ull) >> shift); }
    };

    tile_table();
    ~tile_table();
    tile_table(const tile_table&) = delete;
    tile_table& operator=(const tile_table&) = delete;

    tile* find(tile_key key) const
    {
        const buckets* b = buckets_.load(std::memory_order_acquire);
        for (tile* t = b->head(key).load(std::memory_order_acquire); t; t = t->next.load(std::memory_order_acquire))
            if (t->key == key) return t;
        return nullptr;
    }

    // Writers, one at a time. insert() may grow the array and hand the old
    // one to `retired`.
    void insert(tile* t, std::vector<buckets*>& retired);
    void unlink(tile* t);
    // Unlinks every record into `out`.
    void unlink_all(std::vector<tile*>& out);

    std::size_t size() const { return size_; }

    static void free_buckets(buckets* b);

private:
    void grow(std::vector<buckets*>& retired);

    std::atomic<buckets*> buckets_;
    std::size_t size_ = 0;
};

} // namespace dorlin
