// The root of a UI tree: a screen overlay scaled from the reference resolution, or a world-space panel.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace dw {

class UiSystem;

enum class CanvasRenderMode {
    ScreenSpace,  // covers the screen, in reference pixels
    WorldSpace,   // a rect in the canvas object's local plane, seen through the main camera
};

enum class CanvasScaleMode {
    ConstantPixelSize,   // one canvas unit = scaleFactor pixels
    MatchHeight,         // the reference height fills the screen height
    MatchWidthOrHeight,  // blend of width and height matching by matchWidthOrHeight
    Shrink,              // the whole reference frame fits: the smaller of the width and height ratios
};

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchHeight;
    Vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
    float matchWidthOrHeight = 1.0f;  // 0 follows the width, 1 the height (logarithmic blend)
    float scaleFactor = 1.0f;         // ConstantPixelSize
    int sortingOrder = 0;             // higher draws on top (screen canvases, after world ones)

    // Pixels per canvas unit for a screen of this size.
    float ComputeScale(int screenWidth, int screenHeight) const;
    // The last layout's scale and size in canvas units (screen canvases).
    float ScaleFactor() const { return lastScale_; }
    Vec2 Size() const { return lastSize_; }

    void OnActivate() override;
    void OnDeactivate() override;
    ~Canvas() override;

private:
    friend class UiSystem;
    UiSystem* system_ = nullptr;  // registered with, until deactivated
    float lastScale_ = 1.0f;
    Vec2 lastSize_{kReferenceWidth, kReferenceHeight};
};

}  // namespace dw
