// The results screen's count-up: kills, then coins, then waves in quick ticks, then the buttons.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class Animator;
class AudioSource;
class InGameProgress;
class Text;
class ZombieShooter;

// Each phase is a repeating scheduled call that starts 1 s after the previous phase ended and
// ticks every timerSpeed - timerAcc seconds; a phase with nothing to count still spends its first tick.
class Counter : public Behaviour {
public:
    // Launches stop from this count on, so a long match cannot bury the screen in bodies; coins
    // are bounded the same way as zombies.
    static constexpr int kLaunchBound = 250;
    static constexpr float kPhasePause = 1.0f;  // seconds before a phase's first tick

    Ref<Text> killText, coinText, waveText, timeText;  // designer; wave and time texts sit in their panels
    ZombieShooter* shooter = nullptr;                  // on the same object
    int killCount = 0;                                 // kills shown so far
    int zomsKilled = 0;                                // kills to reach
    int coinCount = 0;
    int coinPicked = 0;
    int waveCount = 0;
    int waves = 0;
    AudioSource* aud = nullptr;  // on the same object; its clip is the tick
    float timerSpeed = 0.1f;     // seconds between two ticks
    float timerAcc = 0.0f;       // how much the tick interval is shortened
    int fallPoint = 0;           // designer: a launch at every count that is a multiple of it; 0: none
    Ref<InGameProgress> progress;
    Ref<Animator> uiAnim;  // designer: the result panel's controller, bool "PopIn"

    bool hasCountedUp = false;  // report figure: the buttons have popped in

    void OnFirstFrame() override;

    // Repeating scheduled-call targets.
    void CountZom();
    void CountCoin();
    void CountWave();
    void UIPopIn();

    float TickInterval() const { return timerSpeed - timerAcc; }

private:
    void Tick();
    bool IsLaunchCount(int count) const;
};

}  // namespace dw
