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

#include "plugin/host_interface.hpp"

#include <atomic>
#include <cstddef>
#include <mutex>

namespace dorlin {
class image;
}

namespace dorlin::plugin {

class image_registry {
public:
    image_registry() = default;
    ~image_registry();
    image_registry(const image_registry&) = delete;
    image_registry& operator=(const image_registry&) = delete;

    // The image in s.instance when this module built it for s; null for no
    // pointer, a pointer the module doesn't know and another block's image.
    image* own_image(const plugin_settings& s) const;

    // A new image built from s and registered as s's. Null when there is no
    // memory for the image object itself; throws what reading the document
    // throws, and then holds nothing more.
    image* build(const plugin_settings& s);

    // Destroys `instance` when it is an image built for s; any other
    // pointer is left alone.
    void release(const plugin_settings& s, void* instance);

private:
    struct slot;

    // Chunk k holds first_chunk_slots << k slots, so a few chunks cover any
    // number of textures a host keeps at once.
    static constexpr std::size_t first_chunk_slots = 8;
    static constexpr unsigned max_chunks = 24;
    static std::size_t chunk_slots(unsigned k) { return first_chunk_slots << k; }

    slot* find(const void* instance) const;
    slot* take_slot();
    void give_back(slot* s);

    // Grown under the mutex; read without it, which is why a chunk, once
    // published, stays until the module goes.
    std::atomic<slot*> chunks_[max_chunks] = {};
    std::atomic<unsigned> chunk_count_{0};
    std::mutex mutex_;
    slot* free_ = nullptr;
};

// The module's one registry.
image_registry& images();

} // namespace dorlin::plugin
