// Preview HUD logic; texts are formatted into stack buffers so a steady frame allocates nothing.
#include "content/demo/UiPreviewDirector.h"

#include <cmath>
#include <cstdio>

#include "platform/app/Application.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace dw {

void UiPreviewDirector::OnFirstFrame() {
    // Shows the starting count, since the text is otherwise rewritten only when a kill is added.
    ShowKills();
    Input::SetAimOrigin({Application::ScreenWidth() * 0.5f, Application::ScreenHeight() * 0.5f});
}

void UiPreviewDirector::ShowKills() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", kills);
    if (Text* t = killText.Get()) t->SetText(buf);
}

void UiPreviewDirector::KillCounter() {
    ++kills;
    ShowKills();
}

void UiPreviewDirector::NextWave() {
    ++wave;
    char buf[32];
    std::snprintf(buf, sizeof buf, "WAVE %d", wave);
    if (Text* t = waveText.Get()) t->SetText(buf);
}

// Only rewinds the timer; OnFrame then refills the ring from empty.
void UiPreviewDirector::ReloadWeapon() {
    reloadTimer_ = 0.0f;
}

void UiPreviewDirector::OnFrame() {
    const int second = static_cast<int>(Time::TimeSinceSceneLoad());
    // The text is rebuilt once per whole second; shownSecond_ starts at -1, so second 0 is drawn
    // too. Minutes wrap at 100: 6000 s shows 00:00.
    if (second != shownSecond_) {
        shownSecond_ = second;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d", (second / 60) % 100, second % 60);
        if (Text* t = timerText.Get()) t->SetText(buf);
    }
    // Health drains while the fire stick is held and refills otherwise, so the bar visibly moves.
    const bool firing = fireStick && fireStick->IsHeld();
    // A full bar drains in about 8.3 s and refills from empty in 25 s.
    health += (firing ? -12.0f : 4.0f) * Time::DeltaTime();
    health = Clamp(health, 0.0f, 100.0f);
    if (Slider* s = healthSlider.Get()) s->SetValue(health);
    if (Text* t = healthText.Get()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d/100", static_cast<int>(std::lround(health)));
        t->SetText(buf);
    }
    if (Slider* s = speedSlider.Get()) {
        // Sawtooth over 10 s: at 12.5 s t is 2.5 and the bar shows 75, then it falls towards 0 and
        // jumps back to 100.
        const float t = std::fmod(static_cast<float>(Time::TimeSinceSceneLoad()), 10.0f);
        s->SetValue(100.0f - t * 10.0f);
    }
    // The timer runs on past 2 s, and Clamp01 holds the ring full until the next reload.
    reloadTimer_ += Time::DeltaTime();
    if (Image* ring = reloadRing.Get()) ring->fillAmount = Clamp01(reloadTimer_ / 2.0f);
}

}  // namespace dw
