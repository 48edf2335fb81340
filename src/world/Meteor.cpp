#include "world/Meteor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace dw {

void Meteor::FindParts() {
    if (!ground) ground = gameObject().GetComponent<SpriteRenderer>();
    if (!meteor) meteor = gameObject().GetComponentInChildren<Rigidbody>(true);
    if (hasStart_) return;
    if (Rigidbody* r = meteor.Get()) {
        rockStart_ = r->transform().LocalPosition();
        rockStartRotation_ = r->transform().LocalRotation();
        designColor_ = activeColor;
        hasStart_ = true;
    }
}

void Meteor::OnFirstFrame() {
    FindParts();
}

void Meteor::OnActivate() {
    FindParts();
    if (hasStart_) {
        // `Disable` left the target alpha at 0; a new fall shows its marker again.
        activeColor = designColor_;
        if (Rigidbody* r = meteor.Get()) {
            r->transform().SetLocalPosition(rockStart_);
            r->transform().SetLocalRotation(rockStartRotation_);
        }
    }
    if (SpriteRenderer* g = ground.Get()) g->color = {activeColor.r, activeColor.g, activeColor.b, 0.0f};
    Invoke(&Meteor::Disable, kLifeSeconds);
}

void Meteor::OnFrame() {
    const float dt = Time::DeltaTime();
    if (SpriteRenderer* g = ground.Get()) g->color = Lerp(g->color, activeColor, kFadeRate * dt);
    // A frame-rate move of a kinematic body: placing its transform keeps every frame's share even
    // when two frames pass between physics steps (a move target would be replaced).
    if (Rigidbody* r = meteor.Get()) {
        Transform& rock = r->transform();
        rock.SetPosition(rock.Position() - rock.Forward() * (kFallSpeed * dt));
    }
}

void Meteor::Disable() {
    gameObject().SetActive(false);
    fader();
}

void Meteor::fader() {
    activeColor.a = 0.0f;
}

}  // namespace dw
