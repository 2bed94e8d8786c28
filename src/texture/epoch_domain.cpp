#include "texture/epoch_domain.hpp"

#include <new>
#include <thread>

#if defined(__linux__)
#include <linux/membarrier.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace dorlin {

__thread epoch_domain::reader_slot* epoch_domain::current_slot_ = nullptr;

// Hands a thread's slot back when the thread ends, so that a host starting
// and stopping render threads reuses a handful of slots.
struct slot_owner {
    epoch_domain::reader_slot* slot = nullptr;
    ~slot_owner()
    {
        if (!slot) return;
        slot->epoch.store(epoch_domain::idle, std::memory_order_release);
        slot->depth = 0;
        slot->taken.store(false, std::memory_order_release);
        epoch_domain::current_slot_ = nullptr;
    }
};

namespace {

thread_local slot_owner this_thread_owner;

} // namespace

namespace {

bool take(std::atomic<bool>& taken)
{
    bool expected = false;
    return !taken.load(std::memory_order_relaxed) &&
           taken.compare_exchange_strong(expected, true, std::memory_order_acquire);
}

} // namespace

constinit epoch_domain epoch_domain::process_domain_;

namespace {

#if defined(__NR_membarrier)
long membarrier(int command) { return syscall(__NR_membarrier, command, 0); }
#endif

// A child process starts with only the forking thread and without the
// registration: its sections fence themselves until it is registered anew.
[[maybe_unused]] void register_in_child()
{
    epoch_domain& domain = epoch_domain::process();
    domain.drop_remote_fences();
    domain.take_remote_fences();
}

// While the module loads, before any of its readers can begin a section.
[[maybe_unused]] const bool remote_fences_taken = [] {
#if defined(__NR_membarrier)
    pthread_atfork(nullptr, nullptr, register_in_child);
#endif
    return epoch_domain::process().take_remote_fences();
}();

} // namespace

bool epoch_domain::take_remote_fences()
{
#if defined(__NR_membarrier)
    const long offered = membarrier(MEMBARRIER_CMD_QUERY);
    if (offered < 0 || !(offered & MEMBARRIER_CMD_PRIVATE_EXPEDITED)) return false;
    if (membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) != 0) return false;
    remote_fences_.store(true, std::memory_order_relaxed);
    return true;
#else
    return false;
#endif
}

void epoch_domain::fence_every_thread()
{
#if defined(__NR_membarrier)
    // Registered, so it can't be refused.
    membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED);
#endif
}

epoch_domain::reader_slot* epoch_domain::claim_slot()
{
    reader_slot* found = nullptr;
    // The first kept slot that is free, given back by a thread that ended
    // or never handed out, then one from the heap. Every claim takes the
    // slot's own flag, so no two threads come away with one slot: a slot
    // counted as handed out before its flag was taken would be open to
    // another thread's claim meanwhile.
    for (int i = 0; i < kept_slots && !found; ++i) {
        if (!take(kept_[i].taken)) continue;
        found = &kept_[i];
        // Counted before this thread can begin a section in it.
        int used = kept_used_.load(std::memory_order_relaxed);
        while (used <= i && !kept_used_.compare_exchange_weak(used, i + 1, std::memory_order_acq_rel)) {
        }
    }
    for (reader_slot* s = extra_.load(std::memory_order_acquire); s && !found; s = s->next)
        if (take(s->taken)) found = s;
    if (!found) {
        found = new reader_slot;
        found->taken.store(true, std::memory_order_relaxed);
        reader_slot* head = extra_.load(std::memory_order_relaxed);
        do found->next = head;
        while (!extra_.compare_exchange_weak(head, found, std::memory_order_release, std::memory_order_relaxed));
    }
    this_thread_owner.slot = found;
    current_slot_ = found;
    return found;
}

void epoch_domain::synchronize()
{
    // Sections that begin from here on read the new epoch, and see
    // everything unlinked before this call; only older ones are waited for.
    const std::uint64_t now = epoch_.fetch_add(1, std::memory_order_seq_cst) + 1;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (remote_fences_.load(std::memory_order_relaxed)) fence_every_thread();
    auto wait_for = [now](const reader_slot& s) {
        for (int spins = 0;; ++spins) {
            const std::uint64_t e = s.epoch.load(std::memory_order_acquire);
            if (e == idle || e >= now) return;
            // A cached sample ends within nanoseconds; a reader that stays
            // longer has been descheduled, so give it the core.
            if (spins > 64) std::this_thread::yield();
        }
    };
    // A slot handed out after the count was read began its section after
    // this call did.
    const int used = kept_used_.load(std::memory_order_acquire);
    for (int i = 0; i < used; ++i) wait_for(kept_[i]);
    for (reader_slot* s = extra_.load(std::memory_order_acquire); s; s = s->next) wait_for(*s);
}

} // namespace dorlin
