// Loading-screen requests, the fake progress and the background load routine.
#include "menu/UIControl.h"

#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace dw {

// A request sets a flag and picks the target, the next OnFrame turns it into one background load,
// and from then on Effects runs the screen by scaled time. The slider shows FakeLoad's random
// steps, not the loader's progress, so its value says nothing about how far the load is. Without a
// progress object ReplayScene asks for scene 0.
void UIControl::OnFirstFrame() {
    if (GameObject* p = world().FindWithTag(tags::kProgress)) prog = p->GetComponent<InGameProgress>();
}

void UIControl::SwitchScene(int scene) {
    Request(scene);
}

void UIControl::ReplayScene() {
    Request(prog ? prog->gameScene : 0);
}

void UIControl::Request(int scene) {
    startLoad = true;
    // Once the load has begun its target stays; a later request only draws a tip and adds a repetition.
    if (!loadScene) sceneToLoad = scene;
    if (!tips.empty()) {
        const int i = world().random().Range(0, static_cast<int>(tips.size()) - 1);
        if (tipText) tipText->SetText(tips[static_cast<size_t>(i)]);
    }
    // Drawn once per request: with a period of 0.5 s and steps of 0.15 the slider gains 0.3 a
    // second.
    const float period = world().random().Range(0.2f, 0.5f);
    InvokeRepeating(&UIControl::FakeLoad, 0.0f, period);
}

void UIControl::SwitchSceneNoLoading(int scene) {
    world().LoadScene(scene);
}

void UIControl::SetTimeScale(float t) {
    Time::SetTimeScale(t);
}

void UIControl::LoadSlideIn() {
    if (loadSlider) loadSlider->gameObject().SetActive(true);
}

void UIControl::FakeLoad() {
    fakeLoading += world().random().Range(0.0f, 0.3f);
}

void UIControl::OnFrame() {
    // startLoad stays set, so loadScene is what keeps later frames from starting a second routine.
    if (startLoad && !loadScene) {
        loadScene = true;
        StartRoutine([this] { return LoadNewScene(); });
        Invoke(&UIControl::LoadSlideIn, kSlideInDelay);
    }
    Effects();
}

void UIControl::Effects() {
    if (!loadScene) return;
    timer += Time::DeltaTime();
    if (splash && timer > loadingStartDelay && !splash->gameObject().ActiveInHierarchy())
        splash->gameObject().SetActive(true);
    if (loadSlider && loadSlider->gameObject().ActiveInHierarchy()) loadSlider->SetValue(fakeLoading);
}

bool UIControl::LoadNewScene() {
    // The first step starts the load; later steps find `async` set and just poll it.
    if (!async) async = world().LoadSceneAsync(sceneToLoad);
    return async->IsDone();
}

}  // namespace dw
