// The progress record's start-up: survive scene loads, read the settings, list the resolutions.
#include "match/InGameProgress.h"

#include "match/ResultsReport.h"
#include "menu/save/StoredSettings.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace dw {

void InGameProgress::OnCreate() {
    ResultsReport::Register();
    world().DontDestroyOnLoad(&gameObject());
    UpdateSettingsMenu();
}

void InGameProgress::OnFirstFrame() {
    world().clock().targetFrameRate = kTargetFrameRate;
    GetResolutions();
}

void InGameProgress::UpdateSettingsMenu() {
    // On a first launch music and shadows are on, anti-aliasing and shake off.
    const StoredSettings s = StoredSettings::Read();
    IsMusicOn = s.music;
    IsShadowOn = s.shadows;
    IsAAOn = s.antiAliasing;
    IsShakeOn = s.shake;
}

void InGameProgress::GetResolutions() {
    // The display's own resolution: the game may already draw at one of the smaller entries.
    const int w = Application::DisplayWidth(), h = Application::DisplayHeight();
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    allres = {Vec2(fw * 0.5f, fh * 0.5f), Vec2(fw * 0.75f, fh * 0.75f), Vec2(fw, fh)};
}

}  // namespace dw
