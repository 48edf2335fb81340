// A steady UI frame (layout, pointers, sticks, changing texts, batch) allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "content/scenes/UiPreviewScene.h"
#include "platform/input/InputSystem.h"
#include "support/CatalogScene.h"
#include "support/TestWorld.h"

#if !defined(__SANITIZE_ADDRESS__)
namespace {
// Replaces the program's global new and delete with malloc versions that count allocations while a
// flag is up. The test warms up a scene, zeroes the count, raises the flag for 120 frames of touch
// and mouse input, then expects zero.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace dw {
namespace {

TEST(UiAllocation, SteadyFramesAllocateNothing) {
    test::TestWorld tw;
    test::CatalogScene scene(tw.world(), UiPreviewScene::kBuildIndex);
    InputSystem* input = tw->GetSystem<InputSystem>();
    // Warm up: every glyph the HUD shows gets rasterised, every buffer reaches its size.
    input->PushTouch(InputEventType::TouchDown, 1, {1080, 530});
    input->PushMouseMove({530, 658});
    tw.Seconds(3.0);
    input->PushTouch(InputEventType::TouchUp, 1, {1080, 530});
    tw.Frames(5);

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 120; ++i) {
        if (i == 10) input->PushTouch(InputEventType::TouchDown, 2, {200, 530});
        // The finger sweeps x from 200 to 260 in steps of 10, so the drag changes every frame.
        if (i > 10 && i < 60) input->PushTouch(InputEventType::TouchMove, 2, {200.0f + (i % 7) * 10.0f, 500});
        if (i == 60) input->PushTouch(InputEventType::TouchUp, 2, {260, 500});
        input->PushMouseMove({530.0f + (i % 5), 658});
        tw.Frame();
    }
    // Counting stops before the check, so the test framework's own allocations stay out.
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
}  // namespace dw
#endif
