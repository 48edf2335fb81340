// Lays out the active canvases, routes touches and the mouse to UI controls, and fills the UI batch.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/UiDrawSource.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiLayout.h"

namespace dw {

class Canvas;
class GameObject;
class InputSystem;
class UiElement;
class World;

class UiSystem : public EngineSystem, public UiDrawSource {
public:
    // Loads the default font; texts draw nothing (and nothing fails) when it is missing.
    explicit UiSystem(World& world);
    ~UiSystem() override;

    // Frame step 1, after the input system: pointer delivery, stick axes, button events. It lays the
    // UI out first only when pointers need hit testing this frame (a touch, a mouse button, a held
    // pointer, the mouse moving) or when the last layout may no longer hold (elements or canvases
    // came or went, the screen or the camera changed); otherwise it hit-tests the layout last drawn.
    void BeginFrame() override;
    // Frame step 8: lay out (game code moved things this frame) and fill the batch.
    void PrepareDraw() override;
    const UiBatch& Batch() const override { return batch_; }

    FontAtlas& Font() { return *font_; }
    // The topmost pointer-receiving element under a screen pixel in the last layout, or nullptr;
    // elements destroyed since that layout are passed over.
    UiElement* HitTest(Vec2 pixel) const;
    // Whether a screen pixel is over a UI control (e.g. to keep a tap on a button from also
    // counting as a tap on the 3D scene).
    bool IsOverUi(Vec2 pixel) const { return HitTest(pixel) != nullptr; }
    size_t ElementCount() const { return elements_.size(); }

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

private:
    struct Node {
        UiLayout layout;
        Mat4 world{1.0f};  // world canvases: element units -> world
        bool worldSpace = false;
    };
    struct Capture {
        int64_t pointer = 0;
        Ref<UiElement> element;
        bool used = false;
    };

    void LayoutAll(bool emit);
    bool LayoutMayHaveChanged() const;
    bool PointersNeedLayout(const InputSystem& in) const;
    void Visit(GameObject& o, const Node& parent, bool isRoot, const Node& rootNode, bool emit);
    bool ProjectWorld(Node& node) const;
    void PointerDown(int64_t pointer, Vec2 pixel);
    void PointerMove(int64_t pointer, Vec2 pixel);
    void PointerUp(int64_t pointer, Vec2 pixel);
    Capture* FindCapture(int64_t pointer);

    World& world_;
    std::unique_ptr<FontAtlas> font_;
    UiBatch batch_;
    std::vector<Canvas*> canvases_;  // registered (active) canvases, in activation order
    std::vector<Canvas*> sorted_;
    std::vector<UiElement*> elements_;     // this layout's elements in draw order
    std::vector<Ref<UiElement>> hitList_;  // the pointer-receiving ones among them
    std::array<Capture, 12> captures_{};
    Ref<UiElement> hovered_;
    const Camera* camera_ = nullptr;  // main camera during a layout pass
    ScreenProjection projection_;     // its projection, taken once per layout pass
    bool hasProjection_ = false;

    // What the last layout was made from, to tell whether it still holds.
    bool hasLayout_ = false;
    bool hasWorldCanvas_ = false;
    uint64_t layoutTreeChanges_ = 0;
    uint64_t canvasChanges_ = 0;
    uint64_t layoutCanvasChanges_ = 0;
    int layoutWidth_ = 0, layoutHeight_ = 0;
    const Camera* layoutCamera_ = nullptr;
    uint64_t layoutProjectionStamp_ = 0;
    Vec2 lastMouse_{0, 0};  // where the mouse was at the last BeginFrame
    bool lastMousePresent_ = false;
};

}  // namespace dw
