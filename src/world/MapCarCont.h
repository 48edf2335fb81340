// A parked car with an alarm: a shot makes it dip, blink and sound for 2 seconds; shots while it
// sounds change nothing.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Light.h"

namespace dw {

class MapCarCont : public Behaviour {
public:
    static constexpr float kDip = 0.1f;           // units the car sinks when shot
    static constexpr float kRiseSeconds = 0.3f;   // the dip's target goes back up after this
    static constexpr float kAlarmSeconds = 2.0f;  // how long the alarm sounds
    static constexpr float kMaxBlink = 8.0f;      // peak light intensity

    std::vector<Ref<Light>> lights;  // found on the first frame: the lights among the children
    Ref<AudioSource> aud;            // found on the first frame: the alarm sound
    bool hit = false;                // the alarm is sounding
    float iniTargetY = 0.0f;         // the car's height on the first frame
    float targetY = 0.0f;            // the height the car moves to
    float ping = 12.0f;              // blink rate

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnContactBegin(const Contact& c) override;

    void ResetY();
    void Still();

private:
    void Blinking();
    void SetLights(bool on);
};

}  // namespace dw
