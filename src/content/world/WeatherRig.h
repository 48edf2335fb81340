// Hands a map's atmosphere objects, colours and its far-flung-body notice to its match driver when the
// scene wakes.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"

namespace dw {

class AudioSource;
class GameObject;
class Light;

// The map's weather builder fills these in; on creation the rig gives them to the GameLogic of the
// object tagged "GameController" and names the scene's sun (the object named "Sun") as its main and
// day light. The driver uses them from its first frame on.
class WeatherRig : public Behaviour {
public:
    Ref<Light> evening, thunder;
    Color ambientEve, ambientNight;
    Ref<GameObject> nightFx, rainPs, snowPs;  // snowPs only on snowy maps
    Ref<AudioSource> musicPlayer, AmbAudio;
    ClipRef thunderClap;
    Ref<GameObject> techDiff;  // shown when the dead hero's body flew far away; none: never

    void OnCreate() override;
};

}  // namespace dw
