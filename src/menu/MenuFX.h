// Seasonal sets of the menu by the device's local date: Halloween with a flickering lamp and a face
// cycling colours, Christmas, or the daytime set.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"

namespace dw {

class GameObject;
class Light;
class SpriteRenderer;
struct LocalDate;

class MenuFX : public Behaviour {
public:
    enum class Season { None, Halloween, Christmas };

    Ref<GameObject> nightProps;  // Halloween set, inactive at start
    Ref<GameObject> dayProps;    // active at start
    Ref<GameObject> XmasProps;   // inactive at start
    Ref<SpriteRenderer> face;
    Color c{1, 1, 1, 1};  // the face's target colour
    Ref<Light> D_Light;   // daytime directional light
    Ref<Light> P_Light;   // the lamp; its object starts inactive
    float target_PLightRange = 0.0f;

    // Halloween 21 Oct to 10 Nov, Christmas 18 Dec to 20 Jan, both inclusive.
    static Season SeasonOf(const LocalDate& date);

    void OnFirstFrame() override { SpecialEventFX(); }
    void OnFrame() override;

    void SpecialEventFX();
    void MakeHalloween();
    void MakeXmas();
    void ChangeLight();
    void ChangeColor();
    void Flicker();
    void FaceEffect();
};

}  // namespace dw
