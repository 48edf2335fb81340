// Bullet's heap: blocks recycled by size class, so the pairs, proxies, tree nodes and arrays Bullet
// makes and drops every step reuse blocks it gave back before instead of asking the system heap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dw {

class BulletHeap {
public:
    using AllocFn = void* (*)(size_t);
    using FreeFn = void (*)(void*);

    // Makes Bullet allocate through this heap (once; before the first Bullet object exists).
    static void Install();
    // Where fresh blocks come from (malloc and free unless set). Refused once a block was handed out.
    static bool SetUpstream(AllocFn alloc, FreeFn release);

    static void* Allocate(size_t bytes);
    static void Release(void* p);

    // Blocks Bullet asked for so far, and the upstream allocations made for them (slabs and large
    // blocks).
    static uint64_t Requests();
    static uint64_t FreshBlocks();
};

}  // namespace dw
