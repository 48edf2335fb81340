// One-shot burst settings for the shops' purchase effects.
#include "content/menu/MenuBursts.h"

#include "platform/render/ParticleSystem.h"

namespace dw {

void MenuBursts::BagBurst(ParticleSystem& p) {
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.4f;
    p.rateOverTime = 0.0f;
    p.bursts = {{0.0f, 36}, {0.08f, 18}};
    p.maxParticles = 60;
    p.shape = ParticleShape::Cone;
    p.coneAngle = 40.0f;
    p.shapeRadius = 0.15f;
    p.startSpeed = {2.0f, 4.2f};
    p.startLifetime = {0.7f, 1.2f};
    p.startSize = {0.06f, 0.13f};
    p.startColor = {1.0f, 0.84f, 0.2f, 1};
    p.startColorAlt = {1.0f, 0.95f, 0.6f, 1};
    p.gravity = 0.9f;
    p.drag = 0.4f;
    p.sizeOverLifeEnd = 0.6f;
    p.additive = true;
}

void MenuBursts::LockBurst(ParticleSystem& p) {
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.3f;
    p.rateOverTime = 0.0f;
    p.bursts = {{0.0f, 40}};
    p.maxParticles = 50;
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = 0.08f;
    p.startSpeed = {1.5f, 3.5f};
    p.startLifetime = {0.25f, 0.6f};
    p.startSize = {0.03f, 0.07f};
    p.startColor = {1.0f, 0.9f, 0.55f, 1};
    p.startColorAlt = {0.75f, 0.8f, 0.9f, 1};
    p.gravity = 0.6f;
    p.drag = 0.8f;
    p.velocityStretch = 0.04f;
    p.additive = true;
}

}  // namespace dw
