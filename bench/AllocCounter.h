// Counts heap allocations made by the whole program: a replaced global operator new, and the fresh
// blocks of the physics backend's own heap (which recycles what Bullet gives back) through the same
// counter.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/physics/PhysicsSystem.h"

namespace dw::bench {

inline std::atomic<long>& AllocationCount() {
    static std::atomic<long> count{0};
    return count;
}

inline void* CountedMalloc(std::size_t n) {
    AllocationCount().fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}

inline void CountedFree(void* p) {
    std::free(p);
}

// Installed before main, so before any physics object exists.
inline const bool kPhysicsHeapCounted = SetPhysicsHeap(&CountedMalloc, &CountedFree);

}  // namespace dw::bench

// Defined once per benchmark program (each bench file is its own executable). The replaced pair
// is malloc/free underneath, which the compiler cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (void* p = dw::bench::CountedMalloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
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
#pragma GCC diagnostic pop
