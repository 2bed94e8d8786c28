// The texture images this module built, each with the settings block it
// was built for.
//
// The host keeps a texture's image pointer in its settings block and copies
// blocks whole, so a copied texture arrives holding the image of the texture
// it was copied from; a block read back after the plug-in was reloaded holds
// a pointer from before, which may point at nothing at all. A pointer found in
// a block is therefore never followed before the registry has said that it is
// one of this module's images and belongs to that very block.
//
// Images live in slots of storage the module keeps for its whole life and
// reuses, never handing it back to the heap. Whether a pointer is one of
// them is a range check over that storage, and a slot's owner can be read
// whatever pointer led there, so the per-sample check takes no lock; only
// taking and giving back slots does.
#pragma once

#include "plugin/block_image.hpp"
#include "plugin/host_interface.hpp"
#include "plugin/shared_fields.hpp"
#include "texture/epoch_domain.hpp"

#include <sanitizer/asan_interface.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace dorlin::plugin {

class image_registry {
public:
    image_registry() = default;
    ~image_registry();
    image_registry(const image_registry&) = delete;
    image_registry& operator=(const image_registry&) = delete;

    // The image in s.instance when this module built it for s; null for no
    // pointer, a pointer the module doesn't know and another block's image.
    // Inline: every sample asks.
    block_image* own_image(const plugin_settings& s) const
    {
        if (block_image* known = recall_own_image(s)) [[likely]]
            return known;
        const void* instance = read_instance(s);
        return instance ? look_up_own_image(s, instance) : nullptr;
    }

    // own_image's answer when this thread found it last, inside a read
    // section; otherwise null, whatever own_image would say. A slot changes
    // owner only when its image is released, and a release waits for a
    // synchronize, which makes the answer stale, before the slot can be
    // taken again.
    block_image* recall_own_image(const plugin_settings& s) const
    {
        // A memo is only made of an image found, so a pointer recalled is
        // never null.
        const void* known = epoch_domain::process().recall(memo, this, memo_key(s));
        if (!known || known != read_instance(s)) return nullptr;
        return std::launder(reinterpret_cast<slot*>(const_cast<void*>(known)))->held();
    }

    // A new image built from s and registered as s's. Null when there is no
    // memory for the image object itself; throws what reading the document
    // throws, and then holds nothing more.
    block_image* build(const plugin_settings& s);

    // Destroys `instance` when it is an image built for s; any other
    // pointer is left alone.
    void release(const plugin_settings& s, void* instance);

private:
    // The image's storage comes first, so an image pointer is its slot's
    // address. A free slot's storage is poisoned for the address checker: a
    // stale pointer followed by mistake is caught as it would be on the heap.
    struct slot {
        alignas(block_image) unsigned char storage[sizeof(block_image)];
        std::atomic<const plugin_settings*> owner{nullptr};
        slot* next_free = nullptr;

        block_image* held() { return std::launder(reinterpret_cast<block_image*>(storage)); }
        void poison() { ASAN_POISON_MEMORY_REGION(storage, sizeof storage); }
        void unpoison() { ASAN_UNPOISON_MEMORY_REGION(storage, sizeof storage); }
    };

    // Chunk k holds first_chunk_slots << k slots, so a few chunks cover any
    // number of textures a host keeps at once.
    static constexpr std::size_t first_chunk_slots = 8;
    static constexpr unsigned max_chunks = 24;
    static std::size_t chunk_slots(unsigned k) { return first_chunk_slots << k; }

    static constexpr epoch_domain::memo_kind memo = epoch_domain::memo_kind::image;
    static std::uint64_t memo_key(const plugin_settings& s) { return reinterpret_cast<std::uintptr_t>(&s); }

    // own_image without the thread's last answer; remembers what it finds.
    // The epoch is read before the owner: a release that takes the owner
    // away before that read has moved the epoch too, or it is seen.
    block_image* look_up_own_image(const plugin_settings& s, const void* instance) const;

    // The slot `instance` points at the start of, or null.
    slot* find(const void* instance) const
    {
        const auto p = reinterpret_cast<std::uintptr_t>(instance);
        // The chunk pointers are published before the count that covers them.
        const unsigned count = chunk_count_.load(std::memory_order_acquire);
        for (unsigned k = 0; k < count; ++k) {
            slot* chunk = chunks_[k].load(std::memory_order_relaxed);
            const auto base = reinterpret_cast<std::uintptr_t>(chunk);
            if (p < base || p - base >= chunk_slots(k) * sizeof(slot)) continue;
            // Inside the storage but not at a slot's start: no image of ours.
            // At one, the pointer is that slot's address: no division.
            if ((p - base) % sizeof(slot) != 0) return nullptr;
            return std::launder(reinterpret_cast<slot*>(p));
        }
        return nullptr;
    }
    slot* take_slot();
    void give_back(slot* s);

    // Grown under the mutex; read without it, which is why a chunk, once
    // published, stays until the module goes.
    std::atomic<slot*> chunks_[max_chunks] = {};
    std::atomic<unsigned> chunk_count_{0};
    std::mutex mutex_;
    slot* free_ = nullptr;
};

// The module's one registry, found without a call: every sample asks it.
extern constinit image_registry module_images;
inline image_registry& images() { return module_images; }

} // namespace dorlin::plugin
