// Bullet's heap: power-of-two size classes with a free list each, refilled a slab at a time; larger
// blocks go straight upstream. Slabs are kept for the program's life.
#include "platform/backend/bullet/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace dw {

namespace {

constexpr int kClasses = 11;              // 32 B .. 32 KiB, header included
constexpr size_t kSmallest = 32;          // bytes
constexpr size_t kSlabBytes = 64 * 1024;  // one upstream allocation refills a class with this much
constexpr uint32_t kUnpooled = 0xffffu;   // class of a block larger than the largest class
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;  // every block to the system heap, so the sanitizer sees misuse
#else
constexpr bool kRecycle = true;
#endif

// In front of every block: its class. 16 bytes keep the block as aligned as the upstream's.
struct alignas(16) Header {
    uint32_t cls;
};

struct FreeBlock {
    FreeBlock* next;
};

void* DefaultAlloc(size_t n) {
    return std::malloc(n);
}
void DefaultFree(void* p) {
    std::free(p);
}

struct State {
    std::mutex lock;
    BulletHeap::AllocFn alloc = &DefaultAlloc;
    BulletHeap::FreeFn release = &DefaultFree;
    FreeBlock* free[kClasses] = {};
    uint64_t requests = 0;
    uint64_t fresh = 0;
};

// Never destroyed: Bullet objects in static storage may give memory back after exit begins.
State& Heap() {
    static State* s = new State();
    return *s;
}

size_t ClassBytes(int cls) {
    return kSmallest << cls;
}

int ClassOf(size_t total) {
    size_t size = kSmallest;
    for (int c = 0; c < kClasses; ++c, size <<= 1)
        if (total <= size) return c;
    return -1;
}

void* AllocHook(size_t n) {
    return BulletHeap::Allocate(n);
}
void FreeHook(void* p) {
    BulletHeap::Release(p);
}

}  // namespace

void BulletHeap::Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        Heap();
        btAlignedAllocSetCustom(&AllocHook, &FreeHook);
    });
}

bool BulletHeap::SetUpstream(AllocFn alloc, FreeFn release) {
    State& h = Heap();
    std::lock_guard<std::mutex> guard(h.lock);
    if (h.fresh > 0 || !alloc || !release) return false;
    h.alloc = alloc;
    h.release = release;
    return true;
}

void* BulletHeap::Allocate(size_t bytes) {
    State& h = Heap();
    const size_t total = bytes + sizeof(Header);
    const int cls = kRecycle ? ClassOf(total) : -1;
    std::lock_guard<std::mutex> guard(h.lock);
    ++h.requests;
    void* raw = nullptr;
    if (cls < 0) {
        raw = h.alloc(total);
        if (!raw) return nullptr;
        ++h.fresh;
    } else {
        if (!h.free[cls]) {
            // A slab cut into blocks of the class, chained onto its free list.
            const size_t block = ClassBytes(cls);
            const size_t count = std::max<size_t>(1, kSlabBytes / block);
            auto* slab = static_cast<char*>(h.alloc(block * count));
            if (!slab) return nullptr;
            ++h.fresh;
            for (size_t i = count; i-- > 0;) {
                auto* b = reinterpret_cast<FreeBlock*>(slab + i * block);
                b->next = h.free[cls];
                h.free[cls] = b;
            }
        }
        raw = h.free[cls];
        h.free[cls] = h.free[cls]->next;
    }
    auto* header = static_cast<Header*>(raw);
    header->cls = cls >= 0 ? static_cast<uint32_t>(cls) : kUnpooled;
    return header + 1;
}

void BulletHeap::Release(void* p) {
    if (!p) return;
    State& h = Heap();
    Header* header = static_cast<Header*>(p) - 1;
    const uint32_t cls = header->cls;
    std::lock_guard<std::mutex> guard(h.lock);
    if (cls == kUnpooled || cls >= static_cast<uint32_t>(kClasses)) {
        h.release(header);
        return;
    }
    auto* block = reinterpret_cast<FreeBlock*>(header);
    block->next = h.free[cls];
    h.free[cls] = block;
}

uint64_t BulletHeap::Requests() {
    State& h = Heap();
    std::lock_guard<std::mutex> guard(h.lock);
    return h.requests;
}

uint64_t BulletHeap::FreshBlocks() {
    State& h = Heap();
    std::lock_guard<std::mutex> guard(h.lock);
    return h.fresh;
}

}  // namespace dw
