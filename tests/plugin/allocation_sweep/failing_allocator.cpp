/*
 * Replaces the process's allocation entry points with ones that can be told to refuse exactly one
 * call. The operator new forms and mallocN always ask refuse_this_one; malloc, calloc and realloc
 * ask it only when their return address lies in the expat or FreeType code that dl_iterate_phdr
 * found. Whatever is not refused goes to the allocator beneath. fail_allocation arms the shared
 * counters, and disarm_allocations stops the count but leaves its outcome to be read.
 */
#include "failing_allocator.hpp"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// The sanitizer runtimes define malloc themselves; a definition here takes
// their place, so it hands each call on to theirs. Without one, the C
// library's own entry points serve.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define next_allocator(name) __interceptor_##name
#else
#define next_allocator(name) __libc_##name
#endif
// Declared by hand, as the standard headers don't offer these names; next_allocator(malloc)
// becomes __libc_malloc in a plain build.
extern "C" void* next_allocator(malloc)(std::size_t);
extern "C" void* next_allocator(calloc)(std::size_t, std::size_t);
extern "C" void* next_allocator(realloc)(void*, std::size_t);
extern "C" void next_allocator(free)(void*);
#define next_malloc next_allocator(malloc)
#define next_calloc next_allocator(calloc)
#define next_realloc next_allocator(realloc)
#define next_free next_allocator(free)

// malloc runs before the sanitizers have set up their shadow memory: what
// it calls must not be instrumented.
#define uninstrumented __attribute__((no_sanitize("address", "thread", "undefined")))

namespace dorlin::test {
namespace {

// 0: not counting. Plain words read through the atomic built-ins: the
// library's atomic types are instrumented code of their own.
std::size_t target = 0;
// Includes the refused call and goes on rising after it until the count is disarmed.
std::size_t counted = 0;
bool failed = false;

// Whether this allocation is the one to fail.
uninstrumented bool refuse_this_one()
{
    const std::size_t n = __atomic_load_n(&target, __ATOMIC_RELAXED);
    if (n == 0) return false;
    // The atomic add hands each number to one caller only, so one call fails even with several
    // threads. With n = 3, the calls that get 1 and 2 pass, 3 is refused, and 4 onwards pass
    // again.
    if (__atomic_add_fetch(&counted, 1, __ATOMIC_RELAXED) != n) return false;
    __atomic_store_n(&failed, true, __ATOMIC_RELAXED);
    return true;
}

// The code ranges of the libraries whose malloc calls are counted.
struct code_range {
    std::uintptr_t begin = 0, end = 0;
};
// Slot 0 is expat, slot 1 FreeType. A library that isn't loaded keeps the range 0 to 0, which no
// address falls in.
code_range counted_ranges[2];
bool ranges_found = false;

int note_library(dl_phdr_info* info, std::size_t, void*)
{
    const char* name = info->dlpi_name;
    int which = -1;
    if (std::strstr(name, "libexpat.so")) which = 0;
    if (std::strstr(name, "libfreetype.so")) which = 1;
    if (which < 0) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        // Return addresses point into code, so only loaded, executable segments matter.
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        // p_vaddr is relative to where the library was loaded: base 0x70000000 and p_vaddr 0x4000
        // give 0x70004000.
        counted_ranges[which].begin = info->dlpi_addr + segment.p_vaddr;
        counted_ranges[which].end = counted_ranges[which].begin + segment.p_memsz;
    }
    // Zero keeps dl_iterate_phdr going to the next library.
    return 0;
}

uninstrumented bool called_from_counted_library(const void* return_address)
{
    // Pairs with the release store in fail_allocation: a thread that sees true also sees the
    // filled ranges. Until then nothing from malloc is counted.
    if (!__atomic_load_n(&ranges_found, __ATOMIC_ACQUIRE)) return false;
    const auto a = reinterpret_cast<std::uintptr_t>(return_address);
    for (const code_range& r : counted_ranges)
        if (a >= r.begin && a < r.end) return true;
    return false;
}

void* new_or_null(std::size_t size)
{
    if (refuse_this_one()) return nullptr;
    // operator new must not answer null for a size of zero, which malloc may do, so one byte is
    // asked for.
    return next_malloc(size ? size : 1);
}

void* new_or_throw(std::size_t size)
{
    void* p = new_or_null(size);
    if (!p) throw std::bad_alloc();
    return p;
}

void* aligned_or_null(std::size_t size, std::align_val_t alignment)
{
    if (refuse_this_one()) return nullptr;
    void* p = nullptr;
    const std::size_t a = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    // Rounded up to the alignment, as aligned_alloc wants.
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + a - 1) / a * a;
    p = std::aligned_alloc(a, rounded);
    return p;
}

} // namespace

void fail_allocation(std::size_t n)
{
    if (!__atomic_load_n(&ranges_found, __ATOMIC_ACQUIRE)) {
        // Looked up once, at the first arming, so both libraries must be loaded by then to be
        // counted.
        dl_iterate_phdr(note_library, nullptr);
        __atomic_store_n(&ranges_found, true, __ATOMIC_RELEASE);
    }
    __atomic_store_n(&failed, false, __ATOMIC_RELAXED);
    __atomic_store_n(&counted, 0, __ATOMIC_RELAXED);
    // Set last, since a non-zero target starts the count: the calling thread then counts from zero
    // with the failed flag down.
    __atomic_store_n(&target, n, __ATOMIC_RELAXED);
}

// Leaves failed and counted as they are, so a caller can disarm first and ask afterwards.
void disarm_allocations() { __atomic_store_n(&target, 0, __ATOMIC_RELAXED); }
bool allocation_failed() { return __atomic_load_n(&failed, __ATOMIC_RELAXED); }
std::size_t counted_allocations() { return __atomic_load_n(&counted, __ATOMIC_RELAXED); }

} // namespace dorlin::test

using namespace dorlin::test;

void* operator new(std::size_t size) { return new_or_throw(size); }
void* operator new[](std::size_t size) { return new_or_throw(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return new_or_null(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return new_or_null(size); }
void* operator new(std::size_t size, std::align_val_t a)
{
    void* p = aligned_or_null(size, a);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size, std::align_val_t a) { return operator new(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return aligned_or_null(size, a); }
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return aligned_or_null(size, a);
}
// std::free reaches the free defined below. The aligned forms use it too, because memory from
// aligned_alloc is released with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// The host's allocator for tile pixels: a host out of memory answers null
// and says so through errno.
extern "C" __attribute__((visibility("default"))) void* mallocN(std::size_t size, const char*)
{
    // Counted whoever the caller is, unlike malloc.
    if (refuse_this_one()) {
        errno = ENOMEM;
        return nullptr;
    }
    return next_malloc(size);
}

extern "C" __attribute__((visibility("default"))) void freeN(void* pointer) { next_free(pointer); }

extern "C" uninstrumented void* malloc(std::size_t size)
{
    // The return address has to be taken here, as inside a helper it would point back into this
    // function. The caller is tested first so that calls from elsewhere don't advance the count.
    if (called_from_counted_library(__builtin_return_address(0)) && refuse_this_one()) {
        errno = ENOMEM;
        return nullptr;
    }
    return next_malloc(size);
}

extern "C" uninstrumented void* calloc(std::size_t count, std::size_t size)
{
    if (called_from_counted_library(__builtin_return_address(0)) && refuse_this_one()) {
        errno = ENOMEM;
        return nullptr;
    }
    return next_calloc(count, size);
}

extern "C" uninstrumented void* realloc(void* p, std::size_t size)
{
    // A size of zero asks for no new memory, so it is never refused. On a refusal the old block is
    // untouched and still belongs to the caller, as realloc promises.
    if (size != 0 && called_from_counted_library(__builtin_return_address(0)) && refuse_this_one()) {
        errno = ENOMEM;
        return nullptr;
    }
    return next_realloc(p, size);
}

extern "C" uninstrumented void free(void* p) { next_free(p); }
