/*
 * Hands out malloc blocks with a small header in front and keeps totals of live bytes and blocks
 * per tag. mallocN stores the size and a pointer to the tag's totals in the header, and freeN
 * steps back to that header to undo the same amounts. One mutex guards the totals, the allocation
 * counter and the refusal switches.
 */
#include "host_allocator.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace dorlin::host {
namespace {

// Each block carries a header in front of the user pointer, so freeN can
// account the block without a lookup.
struct tag_counts {
    std::size_t bytes = 0;
    std::size_t blocks = 0;
};

// 16-byte aligned so that the user pointer after it is as well.
struct alignas(16) block_header {
    std::size_t size;
    tag_counts* counts; // map nodes never move
};

std::mutex& counts_mutex()
{
    // Built on first use, so an allocation made while other statics are still being initialised
    // finds it ready.
    static std::mutex m;
    return m;
}
std::map<std::string, tag_counts>& counts()
{
    static std::map<std::string, tag_counts> c;
    return c;
}
std::size_t allocations = 0;
bool refusing = false;
bool refusal_sets_errno = true;

} // namespace

std::size_t live_bytes(const std::string& tag)
{
    std::lock_guard lock(counts_mutex());
    // find rather than operator[], so that asking about an unknown tag gives 0 without adding an
    // entry.
    auto it = counts().find(tag);
    return it == counts().end() ? 0 : it->second.bytes;
}

std::size_t live_blocks(const std::string& tag)
{
    std::lock_guard lock(counts_mutex());
    auto it = counts().find(tag);
    return it == counts().end() ? 0 : it->second.blocks;
}

std::size_t allocation_count()
{
    std::lock_guard lock(counts_mutex());
    return allocations;
}

void refuse_allocations(bool on, bool sets_errno)
{
    std::lock_guard lock(counts_mutex());
    refusing = on;
    refusal_sets_errno = sets_errno;
}

} // namespace dorlin::host

using namespace dorlin::host;

extern "C" __attribute__((visibility("default"))) void* mallocN(std::size_t size, const char* tag)
{
    {
        std::lock_guard lock(counts_mutex());
        if (refusing) {
            if (refusal_sets_errno) errno = ENOMEM;
            return nullptr;
        }
    }
    auto* header = static_cast<block_header*>(std::malloc(sizeof(block_header) + size));
    if (!header) return nullptr;
    header->size = size;
    std::lock_guard lock(counts_mutex());
    // The first block of a tag creates its entry here. A null tag is replaced first because a
    // std::string can't be built from null.
    header->counts = &counts()[tag ? tag : ""];
    header->counts->bytes += size;
    header->counts->blocks += 1;
    // Refused and failed requests have returned by now, so neither is counted.
    allocations += 1;
    return header + 1;
}

extern "C" __attribute__((visibility("default"))) void freeN(void* pointer)
{
    if (!pointer) return;
    auto* header = static_cast<block_header*>(pointer) - 1;
    {
        std::lock_guard lock(counts_mutex());
        header->counts->bytes -= header->size;
        header->counts->blocks -= 1;
    }
    std::free(header);
}
