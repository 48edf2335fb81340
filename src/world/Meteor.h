// A falling meteor: a rock that flies along its backward axis at 4 units per second for 2 seconds
// while its ground marker fades in where it will land; the rock (tag "Meteor") kills the hero.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

namespace dw {

class Meteor : public Behaviour {
public:
    static constexpr float kLifeSeconds = 2.0f;  // from activation to switching itself off
    static constexpr float kFallSpeed = 4.0f;    // units per second along the rock's backward axis
    static constexpr float kFadeRate = 10.0f;    // marker colour blend factor per second

    Ref<SpriteRenderer> ground;     // found on the first frame: the own marker sprite
    Color activeColor{1, 1, 1, 1};  // designer: the marker's target colour
    Ref<Rigidbody> meteor;          // found on the first frame: the first body among the children

    void OnFirstFrame() override;
    void OnActivate() override;
    void OnFrame() override;

    // Switches the meteor off and clears the marker's target alpha.
    void Disable();
    void fader();

private:
    void FindParts();

    // Each fall starts like the first: the rock at its starting pose, the marker clear, fading in
    // to the designer's colour.
    bool hasStart_ = false;
    Vec3 rockStart_{0, 0, 0};
    Quat rockStartRotation_{1, 0, 0, 0};
    Color designColor_{1, 1, 1, 1};
};

}  // namespace dw
