// The sliding pause panel: hides the HUD, blurs the view and parks the camera beside the hero.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class CameraBlur;
class RectTransform;

// On the pause panel. Its anchored x slides toward -90 while paused and toward 90 otherwise, at most
// 15 units per frame: counted in frames, so it also slides at time scale 0.
class PMenu : public Behaviour {
public:
    Ref<RectTransform> rTransform;  // own rect, found on the first frame
    bool isPaused = false;
    Ref<GameObject> Hud;         // designer: the HUD to hide
    Ref<CameraBlur> bOp;         // the blur on the main camera
    Ref<Transform> cam;          // the camera rig (tag "CamBox")
    Ref<Transform> pauseTarget;  // the hero (tag "Player")

    static constexpr float kShownX = -90.0f, kHiddenX = 90.0f, kSlidePerFrame = 15.0f;
    static constexpr float kCamOffsetX = 1.0f, kCamOffsetY = 2.0f, kCamOffsetZ = -0.5f;

    void OnFirstFrame() override;
    void OnFrame() override;

    // For the scene's controls.
    void Pause();
    void UnPause();

private:
    void FindScene();  // the blur, the camera rig and the hero
};

}  // namespace dw
