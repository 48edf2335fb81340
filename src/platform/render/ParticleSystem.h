// CPU-simulated pooled particles drawn as camera-facing quads: sprays, flashes, bursts, rain and snow.
// Simulated by the render system every frame (headless too), on scaled time, so game logic sees the
// same state in every backend. Draws come from its own generator, never the game's random draws.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Particle.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace dw {

enum class ParticleShape {
    Sphere,  // directions all around, from a ball of `shapeRadius`
    Cone,    // around the object's forward axis within `coneAngle` degrees, from a disc of `shapeRadius`
    Box      // from anywhere in `boxSize` (centred on the object), along the object's forward axis
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    // ---- main -----------------------------------------------------------------------------
    float duration = 1.0f;           // seconds of one emission cycle
    bool looping = false;            // cycles repeat until Stop
    bool playOnAwake = true;         // Play when the object becomes active
    int maxParticles = 100;          // pool size; emission beyond it is dropped
    Vec2 startLifetime{0.5f, 1.0f};  // seconds, drawn in [x, y]
    Vec2 startSpeed{1.0f, 3.0f};     // units per second, drawn in [x, y]
    Vec2 startSize{0.1f, 0.2f};      // world units, drawn in [x, y]
    Color startColor{1, 1, 1, 1};    // each particle's colour is drawn between these two
    Color startColorAlt{1, 1, 1, 1};
    float gravity = 0.0f;    // multiples of 9.81 units/s^2 downward
    float drag = 0.0f;       // fraction of speed lost per second
    bool worldSpace = true;  // false: particles move with the object

    // ---- over life (linear from birth to death) -------------------------------------------
    Color colorOverLifeStart{1, 1, 1, 1};  // multiplies the start colour at birth ...
    Color colorOverLifeEnd{1, 1, 1, 0};    // ... and at death (default: fades out)
    float sizeOverLifeStart = 1.0f;
    float sizeOverLifeEnd = 1.0f;

    // ---- emission ---------------------------------------------------------------------------
    bool emissionEnabled = true;  // off: nothing new is emitted; live particles finish their lives
    float rateOverTime = 10.0f;   // particles per second while playing
    std::vector<ParticleBurst> bursts;

    // ---- shape ------------------------------------------------------------------------------
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.05f;
    float coneAngle = 25.0f;
    Vec3 boxSize{1, 1, 1};

    // ---- look -------------------------------------------------------------------------------
    TextureRef texture;            // null: a soft round dot
    bool additive = false;         // glow instead of alpha blending
    float velocityStretch = 0.0f;  // > 0: quads stretch along their motion (rain, sparks), seconds of travel

    // ---- control ----------------------------------------------------------------------------
    void Play();                    // (re)starts the cycle; bursts fire again
    void Stop(bool clear = false);  // stops emitting; live particles finish unless `clear`
    void Clear();                   // removes every live particle
    void Emit(int count);           // emits now, whether playing or not
    void SetEmission(bool enabled) { emissionEnabled = enabled; }
    // Playing: emitting, or (non-looping) inside its cycle or with particles still alive.
    // A system activated with playOnAwake counts as playing from that moment.
    bool IsPlaying() const { return playing_ || (awakePending_ && playOnAwake); }
    bool IsAlive() const { return IsPlaying() || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    float CycleTime() const { return time_; }

    // Advances the simulation; the render system calls it once per frame with the scaled frame time.
    void Simulate(float dt);
    // World-space position of a particle (applies the object's transform when simulating locally).
    Vec3 WorldPosition(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    Bounds WorldBounds() const override;
    // Room for maxParticles is made here, when the object is first active (pools fill at load), so
    // playing later allocates nothing.
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void EmitOne();
    float Rand01();
    float RandRange(Vec2 r) { return r.x + (r.y - r.x) * Rand01(); }
    void Reserve();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool awakePending_ = false;  // activated; playOnAwake is read at the next simulation step
    float time_ = 0.0f;          // seconds into the current cycle
    float emitCarry_ = 0.0f;     // fractional particles owed by rate emission
    size_t nextBurst_ = 0;
    uint64_t rng_;
    Bounds bounds_;
};

}  // namespace dw
