// The pause panel's slide and its pause and resume.
#include "match/PMenu.h"

#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBlur.h"
#include "platform/ui/RectTransform.h"

namespace dw {

void PMenu::OnFirstFrame() {
    rTransform = GetComponent<RectTransform>();
    FindScene();
}

void PMenu::FindScene() {
    // Each reference is replaced only when its lookup succeeds, so a failed search keeps whatever
    // was found before.
    if (Camera* main = Camera::Main()) bOp = main->GetComponent<CameraBlur>();
    World& w = world();
    if (GameObject* rig = w.FindWithTag(tags::kCamBox)) cam = &rig->transform();
    if (GameObject* hero = w.FindWithTag(tags::kPlayer)) pauseTarget = &hero->transform();
}

void PMenu::OnFrame() {
    RectTransform* r = rTransform.Get();
    if (!r) return;
    const float goal = isPaused ? kShownX : kHiddenX;
    // The step is a fixed amount per call rather than scaled by delta time, because Pause stops
    // scaled time. The full way from 90 to -90 is 180 units, so it takes 12 frames.
    r->anchoredPosition.x = MoveTowards(r->anchoredPosition.x, goal, kSlidePerFrame);
}

void PMenu::Pause() {
    // A panel that has not been shown yet has not had its first frame.
    if (!bOp || !cam || !pauseTarget) FindScene();
    if (GameObject* h = Hud.Get()) h->SetActive(false);
    if (CameraBlur* b = bOp.Get()) b->SetEnabled(true);
    Transform* rig = cam.Get();
    // The rig moves only when both it and the hero are found. The offset is added as it stands,
    // without turning it by the hero's facing.
    if (const Transform* hero = pauseTarget.Get(); rig && hero)
        rig->SetPosition(hero->Position() + Vec3(kCamOffsetX, kCamOffsetY, kCamOffsetZ));
    isPaused = true;
    Time::SetTimeScale(0.0f);
}

void PMenu::UnPause() {
    if (GameObject* h = Hud.Get()) h->SetActive(true);
    if (CameraBlur* b = bOp.Get()) b->SetEnabled(false);
    Time::SetTimeScale(1.0f);
    isPaused = false;
}

}  // namespace dw
