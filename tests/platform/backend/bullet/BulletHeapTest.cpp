// Bullet's recycling heap: blocks are usable for their whole size, aligned, distinct while held, and
// given out again once released; very large blocks pass straight through.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/backend/bullet/BulletHeap.h"

namespace dw::test {
namespace {

TEST(BulletHeap, BlocksOfEverySizeAreAlignedWritableAndDistinctWhileHeld) {
    BulletHeap::Install();
    // Around the class borders (32 B .. 32 KiB with a 16 B header) and past the largest class.
    const size_t sizes[] = {1, 15, 16, 17, 48, 49, 1000, 16368, 16369, 32752, 32753, 200000};
    std::vector<unsigned char*> held;
    const uint64_t before = BulletHeap::Requests();
    for (size_t n : sizes) {
        for (int copy = 0; copy < 3; ++copy) {
            auto* p = static_cast<unsigned char*>(BulletHeap::Allocate(n));
            ASSERT_NE(p, nullptr) << n;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << n;
            std::memset(p, static_cast<int>(held.size() & 0xff), n);
            held.push_back(p);
        }
    }
    EXPECT_EQ(BulletHeap::Requests() - before, held.size());
    // Each block still holds its own pattern: none overlapped another.
    size_t k = 0;
    for (size_t n : sizes) {
        for (int copy = 0; copy < 3; ++copy, ++k) {
            const unsigned char want = static_cast<unsigned char>(k & 0xff);
            EXPECT_EQ(held[k][0], want) << n;
            EXPECT_EQ(held[k][n - 1], want) << n;
        }
    }
    for (unsigned char* p : held) BulletHeap::Release(p);
    BulletHeap::Release(nullptr);  // as free(nullptr)
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer build passes every block to the system heap
TEST(BulletHeap, AReleasedBlockIsGivenOutAgainWithoutAFreshAllocation) {
    BulletHeap::Install();
    void* first = BulletHeap::Allocate(100);
    BulletHeap::Release(first);
    const uint64_t fresh = BulletHeap::FreshBlocks();
    void* again = BulletHeap::Allocate(90);  // the same class
    EXPECT_EQ(again, first);
    EXPECT_EQ(BulletHeap::FreshBlocks(), fresh);
    BulletHeap::Release(again);
}
#endif

}  // namespace
}  // namespace dw::test
