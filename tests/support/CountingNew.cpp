/*
 * Replaces the global operator new and delete so that allocations can be counted. The plain and
 * array forms go through Allocate, the aligned ones through AllocateAligned, and both raise one
 * atomic counter that Allocations reads. Each delete must match its new: plain blocks go to free,
 * aligned ones to FreeAligned.
 */
#include "tests/support/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>
#ifdef _WIN32
#include <malloc.h>
#endif

namespace {

std::atomic<std::uint64_t> gAllocations{0};

void* Allocate(std::size_t size) {
    // Relaxed order is enough, as no other data is published through the counter. A request that
    // then fails is counted too.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer a size of 0 with null, which would look like exhausted memory here.
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Windows' C library has no aligned_alloc; its aligned blocks need their own free.
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
#ifdef _WIN32
    // The other branch rounds the size up to a multiple of the alignment: 40 bytes at 32 become
    // 64.
    if (void* p = _aligned_malloc(size != 0 ? size : 1, a))
#else
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
#endif
        return p;
    throw std::bad_alloc();
}

void FreeAligned(void* p) {
#ifdef _WIN32
    _aligned_free(p);
#else
    std::free(p);
#endif
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    FreeAligned(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    FreeAligned(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    FreeAligned(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    FreeAligned(p);
}

namespace counting_new {

std::uint64_t Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}

} // namespace counting_new
