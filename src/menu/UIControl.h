// The loading screen: a tip at once, the target scene loaded in the background, a splash after a
// delay, a slider after one second filled with made-up progress; plus instant switches for buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class Image;
class InGameProgress;
class SceneLoad;
class Slider;
class Text;

class UIControl : public Behaviour {
public:
    bool loadScene = false;  // the load has begun (the stepped routine runs)
    bool startLoad = false;  // a load has been requested
    int sceneToLoad = 0;
    Ref<Image> splash;       // its object starts inactive
    Ref<Slider> loadSlider;  // its object starts inactive
    Ref<Text> tipText;
    std::vector<std::string> tips;   // at least one entry
    float loadingStartDelay = 0.0f;  // seconds after the load began before the splash shows
    float timer = 0.0f;              // scaled seconds since the load began
    float fakeLoading = 0.0f;        // the value shown on the slider
    SceneLoad* async = nullptr;      // the running background load
    Ref<InGameProgress> prog;

    static constexpr float kSlideInDelay = 1.0f;

    void OnFirstFrame() override;
    void OnFrame() override;

    void SwitchScene(int scene);  // behind the loading screen
    void ReplayScene();           // the last match's map behind the loading screen
    void SwitchSceneNoLoading(int scene);
    void SetDelay(float d) { loadingStartDelay = d; }
    void SetTimeScale(float t);
    void LoadSlideIn();
    void FakeLoad();
    void Effects();

private:
    void Request(int scene);
    bool LoadNewScene();  // one step of the routine; true when done
};

}  // namespace dw
