#include "texture/tile_table.hpp"

#include <memory>

namespace dorlin {
namespace {

constexpr int first_bucket_bits = 6; // 64 buckets

tile_table::buckets* make_buckets(int bits)
{
    // The heads first: when they can't be had, nothing is left behind.
    const std::size_t count = std::size_t(1) << bits;
    std::unique_ptr<std::atomic<tile*>[]> heads(new std::atomic<tile*>[count]);
    auto* b = new tile_table::buckets;
    b->shift = 64 - bits;
    b->count = count;
    b->heads = heads.release();
    for (std::size_t i = 0; i < b->count; ++i) b->heads[i].store(nullptr, std::memory_order_relaxed);
    return b;
}

} // namespace

tile_table::tile_table() : buckets_(make_buckets(first_bucket_bits)) {}

tile_table::~tile_table() { free_buckets(buckets_.load(std::memory_order_relaxed)); }

void tile_table::free_buckets(buckets* b)
{
    if (!b) return;
    delete[] b->heads;
    delete b;
}

void tile_table::insert(tile* t, std::vector<buckets*>& retired)
{
    if (size_ + 1 > buckets_.load(std::memory_order_relaxed)->count) grow(retired);
    std::atomic<tile*>& head = buckets_.load(std::memory_order_relaxed)->head(t->key);
    t->next.store(head.load(std::memory_order_relaxed), std::memory_order_relaxed);
    // The record is whole before a sampler can reach it.
    head.store(t, std::memory_order_release);
    ++size_;
}

void tile_table::unlink(tile* t)
{
    std::atomic<tile*>* link = &buckets_.load(std::memory_order_relaxed)->head(t->key);
    for (tile* at = link->load(std::memory_order_relaxed); at; at = at->next.load(std::memory_order_relaxed)) {
        if (at == t) {
            // The unlinked record keeps its own next: a sampler standing on
            // it walks on to the rest of the chain.
            link->store(t->next.load(std::memory_order_relaxed), std::memory_order_release);
            --size_;
            return;
        }
        link = &at->next;
    }
}

void tile_table::unlink_all(std::vector<tile*>& out)
{
    buckets* b = buckets_.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < b->count; ++i) {
        for (tile* t = b->heads[i].load(std::memory_order_relaxed); t; t = t->next.load(std::memory_order_relaxed))
            out.push_back(t);
        b->heads[i].store(nullptr, std::memory_order_release);
    }
    size_ = 0;
}

void tile_table::grow(std::vector<buckets*>& retired)
{
    buckets* old = buckets_.load(std::memory_order_relaxed);
    buckets* wider = make_buckets(64 - old->shift + 1);
    // Each record moves to the head of its new chain; a sampler still in the
    // old array may then walk from one chain into another and miss, which
    // only sends it to the locked path.
    for (std::size_t i = 0; i < old->count; ++i) {
        tile* t = old->heads[i].load(std::memory_order_relaxed);
        while (t) {
            tile* following = t->next.load(std::memory_order_relaxed);
            std::atomic<tile*>& head = wider->head(t->key);
            t->next.store(head.load(std::memory_order_relaxed), std::memory_order_release);
            head.store(t, std::memory_order_relaxed);
            t = following;
        }
    }
    buckets_.store(wider, std::memory_order_release);
    retired.push_back(old);
}

} // namespace dorlin
