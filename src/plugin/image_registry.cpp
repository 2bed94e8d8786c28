#include "plugin/image_registry.hpp"

#include "plugin/block_image.hpp"
#include "plugin/shared_fields.hpp"
#include "texture/epoch_domain.hpp"

#include <cstdint>
#include <new>

namespace dorlin::plugin {

constinit image_registry module_images;

image_registry::~image_registry()
{
    // Images still held here were never dropped by the host; their own
    // memory is lost either way, the slots at least go back.
    const unsigned count = chunk_count_.load(std::memory_order_acquire);
    for (unsigned k = 0; k < count; ++k) {
        slot* chunk = chunks_[k].load(std::memory_order_relaxed);
        for (std::size_t i = 0; i < chunk_slots(k); ++i) chunk[i].unpoison();
        delete[] chunk;
    }
}

block_image* image_registry::look_up_own_image(const plugin_settings& s, const void* instance) const
{
    epoch_domain& domain = epoch_domain::process();
    const std::uint64_t epoch = domain.epoch();
    slot* found = find(instance);
    if (!found || found->owner.load(std::memory_order_acquire) != &s) return nullptr;
    domain.remember(memo, this, memo_key(s), found, epoch);
    return found->held();
}

block_image* image_registry::build(const plugin_settings& s)
{
    slot* taken = take_slot();
    if (!taken) return nullptr;
    taken->unpoison();
    block_image* made;
    try {
        made = new (taken->storage) block_image(s);
    } catch (...) {
        give_back(taken);
        throw;
    }
    // Only a finished image answers to its block.
    taken->owner.store(&s, std::memory_order_release);
    return made;
}

void image_registry::release(const plugin_settings& s, void* instance)
{
    slot* found = find(instance);
    if (!found) return;
    // Whoever takes the owner away destroys the image, so two releases of
    // one image can't both free it.
    const plugin_settings* expected = &s;
    if (!found->owner.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel)) return;
    // No sampler finds the image from here on, but some may still be using
    // it: those in a read section, and those that left theirs to render or
    // to wait for a tile, which re-enter before they read what they got.
    // Wait for the first, then for the renders, then for the sections the
    // renderers re-entered.
    section_pause outside;
    epoch_domain& domain = epoch_domain::process();
    domain.synchronize();
    found->held()->cache().wait_for_renders();
    domain.synchronize();
    found->held()->~block_image();
    give_back(found);
}

image_registry::slot* image_registry::take_slot()
{
    std::lock_guard lock(mutex_);
    if (!free_) {
        const unsigned k = chunk_count_.load(std::memory_order_relaxed);
        if (k == max_chunks) return nullptr;
        slot* chunk = new (std::nothrow) slot[chunk_slots(k)];
        if (!chunk) return nullptr;
        for (std::size_t i = chunk_slots(k); i-- > 0;) {
            chunk[i].poison();
            chunk[i].next_free = free_;
            free_ = &chunk[i];
        }
        chunks_[k].store(chunk, std::memory_order_relaxed);
        chunk_count_.store(k + 1, std::memory_order_release);
    }
    slot* taken = free_;
    free_ = taken->next_free;
    return taken;
}

void image_registry::give_back(slot* given)
{
    given->poison();
    std::lock_guard lock(mutex_);
    given->next_free = free_;
    free_ = given;
}

} // namespace dorlin::plugin
