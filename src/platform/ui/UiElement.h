// Base of the UI components the UI system lays out, draws and sends pointer events to.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/UiLayout.h"

namespace dw {

class FontAtlas;
class InputSystem;
class UiBatch;

struct UiDrawContext {
    UiBatch& batch;
    FontAtlas* font;  // nullptr when no font could be loaded: texts draw nothing
};

class UiElement : public Component {
public:
    static constexpr int64_t kMousePointer = -1;  // pointer id of the mouse; touches use finger ids

    UiElement() { ++treeChanges_; }
    ~UiElement() override { ++treeChanges_; }
    // Counted over all worlds: made, destroyed, switched on or off. The UI system compares the count
    // with the one at its last layout to tell whether that layout still lists the live elements.
    static uint64_t TreeChanges() { return treeChanges_; }
    // Subclasses that override these call them too.
    void OnActivate() override { ++treeChanges_; }
    void OnDeactivate() override { ++treeChanges_; }

    // The last layout of this element (see RectTransform for the units).
    const UiLayout& Layout() const { return layout_; }

    // Called by the UI system, in hierarchy order, once per layout pass and before the children are
    // laid out (sliders and sticks place their children here).
    virtual void OnLayout() {}
    // Adds this element's quads to the frame's batch (PrepareDraw only).
    virtual void Emit(UiDrawContext&) {}

    // Pointers: an element that receives them is hit-tested; the topmost one under a pointer that
    // goes down captures that pointer until it goes up.
    virtual bool ReceivesPointer() const { return false; }
    virtual void OnPointerDown(int64_t pointer, Vec2 pixel) {
        (void)pointer;
        (void)pixel;
    }
    virtual void OnPointerMove(int64_t pointer, Vec2 pixel) {
        (void)pointer;
        (void)pixel;
    }
    virtual void OnPointerUp(int64_t pointer, Vec2 pixel) {
        (void)pointer;
        (void)pixel;
    }
    virtual void OnHover(bool hovered) { (void)hovered; }
    // After this frame's pointers were delivered (BeginFrame); `input` may be nullptr.
    virtual void AfterPointers(InputSystem* input) { (void)input; }

protected:
    UiLayout layout_;

private:
    friend class UiSystem;
    static inline uint64_t treeChanges_ = 0;
};

}  // namespace dw
