// When memory that samplers read without a lock may be given back.
//
// A sampler reads a cached tile's pixels, and the texture image around
// them, without taking any lock, while other threads evict tiles, flush a
// texture or destroy it. Memory unlinked from where samplers find it is
// freed only after every read section that might still hold a pointer to it
// has ended: the thread that unlinked it calls synchronize() and then frees.
//
// Why epochs, and not hazard pointers or reference counts: a reference
// count on a tile is a write to a cache line every sampling thread shares,
// on every sample, which is exactly what keeps a cached read from scaling
// across cores; a hazard pointer costs a store and a full fence for every
// pointer a sample follows (the image, the bucket, the tile). An epoch
// section costs one store and one fence per sample, into a line only this
// thread writes, whatever it reads inside; where the system can make every
// thread of the process pass a full fence at once (Linux's private expedited
// membarrier), synchronize() pays for that fence instead, and a section
// costs the store alone. Its price, that a stalled reader
// holds up every free, is paid here only by readers that stall: a sample
// that has to render or wait for a tile leaves its section for that time
// (pause), so a section lasts one cached sample.
#pragma once

#include <atomic>
#include <cstdint>

namespace dorlin {

class epoch_domain {
public:
    // The one domain of the process: read sections are per thread, and a
    // thread may sample any texture. Found without a call: every sample
    // asks for it.
    static epoch_domain& process() { return process_domain_; }

    epoch_domain(const epoch_domain&) = delete;
    epoch_domain& operator=(const epoch_domain&) = delete;

    // Begins (or nests into) this thread's read section.
    void enter()
    {
        reader_slot& s = this_thread_slot();
        if (s.depth++ == 0) publish(s);
    }
    void leave()
    {
        reader_slot& s = this_thread_slot();
        if (--s.depth == 0) s.epoch.store(idle, std::memory_order_release);
    }

    // Ends this thread's section, however deeply nested, for a wait or a
    // render; returns the depth to give back to resume().
    int pause()
    {
        reader_slot& s = this_thread_slot();
        const int depth = s.depth;
        s.depth = 0;
        if (depth > 0) s.epoch.store(idle, std::memory_order_release);
        return depth;
    }
    void resume(int depth)
    {
        reader_slot& s = this_thread_slot();
        s.depth = depth;
        if (depth > 0) publish(s);
    }

    bool in_section() { return this_thread_slot().depth > 0; }

    // A pointer a reader found under a name (an owner and a key), kept in
    // its thread's record for the next section to find without searching;
    // each kind of search keeps its own last answer. Between sections the
    // memory it points at may be unlinked and freed; every free waits for a
    // synchronize(), which moves the epoch on, so a memo made in the epoch
    // that is still current points at memory no synchronize has released
    // yet, and the section now reading it holds that memory as if it had
    // found the pointer itself.
    //
    // The epoch to remember is read (epoch()) inside the section, before
    // the search: a search that begins after a synchronize() moved the
    // epoch sees everything unlinked before it, so what it finds was not
    // released in an epoch older than the one remembered.
    enum class memo_kind : int {
        tile,  // a tile found in a cache's table
        image, // a front end's image, found to be its owner's
    };
    std::uint64_t epoch() const { return epoch_.load(std::memory_order_acquire); }
    void remember(memo_kind kind, const void* owner, std::uint64_t key, void* found, std::uint64_t epoch)
    {
        reader_slot* s = current_slot_;
        if (s && s->depth > 0) s->memos[int(kind)] = {owner, key, found, epoch};
    }
    // The pointer remembered under (owner, key) in the current epoch, while
    // in a section; otherwise null. Read after the section's fence: either
    // this section reads the epoch a synchronize() moved on, or that
    // synchronize() sees this section and waits for it.
    void* recall(memo_kind kind, const void* owner, std::uint64_t key) const
    {
        const reader_slot* s = current_slot_;
        if (!s || s->depth == 0) return nullptr;
        const section_memo& m = s->memos[int(kind)];
        if (m.owner != owner || m.key != key || m.epoch != epoch()) return nullptr;
        return m.found;
    }
    // Makes every memo stale, for an owner whose memory goes without a
    // synchronize() (its last reader gone) and whose address a new owner
    // may take.
    void forget_all() { epoch_.fetch_add(1, std::memory_order_acq_rel); }

    // Asks the system for the fence of every running thread; true when
    // granted, and from then on synchronize() gives it and sections don't.
    // Called while the module loads, and in a child process after fork()
    // once drop_remote_fences() has made its sections fence themselves.
    bool take_remote_fences();
    void drop_remote_fences() { remote_fences_.store(false, std::memory_order_relaxed); }

    // Returns once every read section that had begun when it was called has
    // ended. The caller must not be in a section itself (pause first).
    void synchronize();

private:
    static constexpr std::uint64_t idle = 0;

    struct section_memo {
        const void* owner = nullptr;
        std::uint64_t key = 0;
        void* found = nullptr;
        std::uint64_t epoch = idle; // no epoch is idle: matches none
    };

    static constexpr int memo_kinds = 2;

    // One per thread that ever read, on cache lines of its own; a slot
    // outlives its thread and goes to the next thread that starts reading.
    struct alignas(64) reader_slot {
        std::atomic<std::uint64_t> epoch{idle}; // the epoch its section began in
        int depth = 0;                          // only its thread touches this
        std::atomic<bool> taken{false};
        reader_slot* next = nullptr;            // fixed once pushed
        section_memo memos[memo_kinds];         // only its thread touches these
    };
    static_assert(sizeof(reader_slot) % 64 == 0, "a slot shares its cache lines with no other thread's");

    constexpr epoch_domain() = default;

    // Slots live in the domain itself, so that nothing of it is on the heap
    // when the module is unloaded; a host with more reading threads than
    // this at once gets the rest from the heap.
    static constexpr int kept_slots = 256;

    // Announces the section, then a full fence: either synchronize() sees
    // this slot's epoch, or this thread's reads that follow see what was
    // unlinked before synchronize() began. When synchronize() fences every
    // running thread itself (an interrupted thread has retired, and so
    // made visible, either the store or none of the reads after it), the
    // section only keeps the compiler from moving its reads above the store.
    void publish(reader_slot& s)
    {
        s.epoch.store(epoch_.load(std::memory_order_acquire), std::memory_order_relaxed);
        if (remote_fences_.load(std::memory_order_relaxed))
            std::atomic_signal_fence(std::memory_order_seq_cst);
        else
            std::atomic_thread_fence(std::memory_order_seq_cst);
    }

    void fence_every_thread();

    reader_slot& this_thread_slot()
    {
        reader_slot* s = current_slot_;
        if (!s) [[unlikely]]
            s = claim_slot();
        return *s;
    }
    reader_slot* claim_slot();

    // The calling thread's slot, found without a call: a plain thread
    // variable (no constructor to run) in the static TLS block, where a
    // module loaded at run time still gets room for one pointer.
    [[gnu::tls_model("initial-exec")]] static __thread reader_slot* current_slot_;

    friend struct slot_owner;

    // Built at compile time and with nothing to run at exit: a thread may
    // still leave its section while the module's other static objects go.
    static epoch_domain process_domain_;

    std::atomic<std::uint64_t> epoch_{1};
    // Set before any thread samples; cleared only in a child after fork(),
    // where the forking thread is alone. A section begun with its own fence
    // is safe either way.
    std::atomic<bool> remote_fences_{false};
    reader_slot kept_[kept_slots];
    std::atomic<int> kept_used_{0};             // slots of kept_ ever handed out
    std::atomic<reader_slot*> extra_{nullptr};  // the heap's, pushed on front
};

// A read section for the scope, in the process domain.
class read_section {
public:
    read_section() : domain_(epoch_domain::process()) { domain_.enter(); }
    ~read_section() { domain_.leave(); }
    read_section(const read_section&) = delete;
    read_section& operator=(const read_section&) = delete;

private:
    epoch_domain& domain_;
};

// Leaves this thread's section for the scope (a render, a wait, a
// synchronize) and enters it again afterwards.
class section_pause {
public:
    section_pause() : domain_(epoch_domain::process()), depth_(domain_.pause()) {}
    ~section_pause() { resume(); }
    section_pause(const section_pause&) = delete;
    section_pause& operator=(const section_pause&) = delete;

    // Enters again before the scope ends (under a lock, say); once only.
    void resume()
    {
        if (resumed_) return;
        resumed_ = true;
        domain_.resume(depth_);
    }

private:
    epoch_domain& domain_;
    int depth_;
    bool resumed_ = false;
};

} // namespace dorlin
