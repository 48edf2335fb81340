// Lays out the active canvases, routes touches and the mouse to UI controls, and fills the UI batch.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/UiDrawSource.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiLayout.h"

namespace dw {

class Camera;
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

    // Frame step 1, after the input system: layout, pointer delivery, stick axes, button events.
    void BeginFrame() override;
    // Frame step 8: layout again (game code moved things) and fill the batch.
    void PrepareDraw() override;
    const UiBatch& Batch() const override { return batch_; }

    FontAtlas& Font() { return *font_; }
    // The topmost pointer-receiving element under a screen pixel in the last layout, or nullptr.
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
    std::vector<UiElement*> elements_;  // this layout's elements in draw order
    std::vector<UiElement*> hitList_;   // the pointer-receiving ones among them
    std::array<Capture, 12> captures_{};
    Ref<UiElement> hovered_;
    const Camera* camera_ = nullptr;  // main camera during a layout pass
};

}  // namespace dw
