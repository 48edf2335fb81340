// One-shot burst settings for the shops' purchase effects.
#include "content/menu/MenuBursts.h"

#include "platform/render/ParticleSystem.h"

namespace dw {

void MenuBursts::BagBurst(ParticleSystem& p) {
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.4f;
    p.rateOverTime = 0.0f;
    p.bursts = {{0.0f, 40}, {0.08f, 20}};
    p.maxParticles = 70;
    p.shape = ParticleShape::Cone;
    p.coneAngle = 45.0f;
    p.shapeRadius = 0.15f;
    p.startSpeed = {2.5f, 5.0f};
    p.startLifetime = {0.8f, 1.3f};
    p.startSize = {0.08f, 0.16f};
    // Solid gold and a darker edge, so the coins read on the pale set as well as on the dark one.
    p.startColor = {1.0f, 0.8f, 0.1f, 1};
    p.startColorAlt = {0.85f, 0.55f, 0.05f, 1};
    p.colorOverLifeStart = {1, 1, 1, 1};
    p.colorOverLifeEnd = {1, 1, 1, 0.2f};
    p.gravity = 0.9f;
    p.drag = 0.3f;
    p.sizeOverLifeEnd = 0.7f;
}

void MenuBursts::LockBurst(ParticleSystem& p) {
    // Small and short: the burst goes off a step in front of the lock, close to the shop's camera.
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.3f;
    p.rateOverTime = 0.0f;
    p.bursts = {{0.0f, 40}};
    p.maxParticles = 50;
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = 0.05f;
    p.startSpeed = {0.6f, 1.6f};
    p.startLifetime = {0.25f, 0.55f};
    p.startSize = {0.012f, 0.03f};
    p.startColor = {1.0f, 0.85f, 0.35f, 1};
    p.startColorAlt = {1.0f, 0.6f, 0.15f, 1};
    p.gravity = 0.5f;
    p.drag = 1.0f;
    p.velocityStretch = 0.03f;
    p.additive = true;
}

}  // namespace dw
