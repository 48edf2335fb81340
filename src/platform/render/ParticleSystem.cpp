/*
 * Emits, moves and retires particles on the CPU, in world space or the object's own space. Play
 * resets the emission clock, and Simulate does the work of a step: it settles a pending automatic
 * start, ages the live particles, emits new ones and rebuilds the bounds. Timed bursts, the steady
 * rate and direct calls all go through Emit, which holds the particle count to maxParticles. Size
 * and colour over life are worked out on request from a particle's age.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace dw {

namespace {
uint64_t gSeedCounter = 0x9e3779b97f4a7c15ull;
constexpr float kGravity = 9.81f;
}  // namespace

ParticleSystem::ParticleSystem() {
    castShadows = false;
    gSeedCounter += 0x9e3779b97f4a7c15ull;
    // The low bit is forced on because a xorshift state of zero would stay zero forever.
    rng_ = gSeedCounter | 1;
}

float ParticleSystem::Rand01() {
    // xorshift64*: cheap and private, so effects never disturb the game's replayable draws.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const uint64_t v = rng_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(v >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Reserve() {
    // A negative limit must become 0 before the casts to size_t, where it would turn into a huge
    // count.
    maxParticles = std::max(maxParticles, 0);
    if (particles_.capacity() < static_cast<size_t>(maxParticles))
        particles_.reserve(static_cast<size_t>(maxParticles));
}

// Restarts the emission clock but keeps particles that are still alive. Bursts are sorted because
// Simulate walks them with one index and stops at the first that is not yet due.
void ParticleSystem::Play() {
    awakePending_ = false;
    Reserve();
    playing_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    nextBurst_ = 0;
    std::sort(bursts.begin(), bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
    // Also cancels an automatic start that Simulate has not yet acted on.
    awakePending_ = false;
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::OnCreate() {
    Reserve();
}

void ParticleSystem::OnActivate() {
    // Decided at the next simulation step, so a builder that adds the system to a live object can
    // still clear playOnAwake (or call Stop) before anything is emitted.
    awakePending_ = true;
}

void ParticleSystem::OnDeactivate() {
    Renderer::OnDeactivate();
    awakePending_ = false;
    playing_ = false;
    Clear();
}

void ParticleSystem::Emit(int count) {
    Reserve();
    for (int i = 0; i < count && particles_.size() < static_cast<size_t>(maxParticles); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Particle p;
    Vec3 dir{0, 0, 1};
    Vec3 pos{0, 0, 0};
    switch (shape) {
        case ParticleShape::Sphere: {
            // Draws from a cube until the point lies inside the unit sphere, so directions are
            // evenly spread. Near-zero vectors are redrawn because they cannot be normalised
            // reliably.
            do {
                dir = {Rand01() * 2 - 1, Rand01() * 2 - 1, Rand01() * 2 - 1};
            } while (glm::dot(dir, dir) > 1.0f || glm::dot(dir, dir) < 1e-6f);
            dir = glm::normalize(dir);
            pos = dir * (shapeRadius * Rand01());
            break;
        }
        case ParticleShape::Cone: {
            const float a = Rand01() * 6.2831853f;
            // The square root spreads points evenly over the disc: a draw of 0.25 gives r = 0.5,
            // the circle that holds a quarter of the area.
            const float r = std::sqrt(Rand01());
            pos = {std::cos(a) * r * shapeRadius, std::sin(a) * r * shapeRadius, 0.0f};
            // The tilt grows with r, so particles at the centre go straight and those at the rim
            // lean by coneAngle. The clamp keeps the tangent away from its pole at 90 degrees.
            const float spread = std::tan(Clamp(coneAngle, 0.0f, 89.0f) * kDegToRad) * r;
            dir = glm::normalize(Vec3(std::cos(a) * spread, std::sin(a) * spread, 1.0f));
            break;
        }
        case ParticleShape::Box:
            pos = {(Rand01() - 0.5f) * boxSize.x, (Rand01() - 0.5f) * boxSize.y,
                   (Rand01() - 0.5f) * boxSize.z};
            dir = {0, 0, 1};
            break;
    }
    p.velocity = dir * RandRange(startSpeed);
    p.position = pos;
    if (worldSpace) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.Rotation() * p.velocity;
    }
    p.lifetime = std::max(RandRange(startLifetime), 0.001f);
    p.startSize = RandRange(startSize);
    p.startColor = Lerp(startColor, startColorAlt, Rand01());
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (awakePending_) {
        awakePending_ = false;
        if (playOnAwake && !playing_) Play();
    }
    if (dt < 0.0f) dt = 0.0f;
    // Age and move the live particles; the dead are swapped out (order does not matter).
    const Vec3 g = worldSpace ? Vec3(0, -gravity * kGravity, 0)
                              : glm::inverse(transform().Rotation()) * Vec3(0, -gravity * kGravity, 0);
    // Clamped at 0 so a long step stops a particle instead of reversing it: drag 2 with dt 1 would
    // otherwise give -1.
    const float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes this slot and i stays put, so the moved one is still
            // processed in this step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Exact for constant gravity, so the path does not depend on the frame rate.
        p.position += p.velocity * dt + g * (0.5f * dt * dt);
        p.velocity = (p.velocity + g * dt) * keep;
        ++i;
    }

    // Emission follows the aging pass, so a new particle keeps age 0 until the next step.
    if (playing_) {
        const float before = time_;
        time_ += dt;
        if (emissionEnabled) {
            const float burstUntil = looping ? time_ : std::min(time_, duration);
            for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= burstUntil; ++nextBurst_)
                Emit(bursts[nextBurst_].count);
            // A one-shot system emits just for the part of the step within duration: with duration
            // 1, a step from 0.9 to 1.1 counts 0.1 seconds.
            const float emitTime = looping ? dt : std::max(0.0f, std::min(time_, duration) - before);
            // The fraction is carried over, so low rates still emit: 10 per second at 60 steps per
            // second adds about 0.167 a step, one particle roughly every sixth step.
            emitCarry_ += rateOverTime * emitTime;
            const int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
        }
        if (time_ >= duration) {
            if (looping && duration > 0.0f) {
                // Keeps the overshoot so cycles do not drift: with duration 2, a time of 2.3 wraps
                // to 0.3.
                time_ = std::fmod(time_, duration);
                nextBurst_ = 0;
                // Bursts that fall inside the wrapped remainder fire now.
                for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_)
                    if (emissionEnabled) Emit(bursts[nextBurst_].count);
            } else if (!looping && particles_.empty()) {
                // A one-shot system counts as playing until its last particle has died, even after
                // emission ends.
                playing_ = false;
            }
        }
    }

    // Bounds for the visibility test.
    if (particles_.empty()) {
        bounds_ = {transform().Position(), Vec3(0)};
        return;
    }
    Vec3 lo(1e30f), hi(-1e30f);
    float maxSize = 0.0f;
    for (const Particle& p : particles_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        // Takes the larger end of the size curve, so the box errs on the large side whatever the
        // particle's age.
        maxSize = std::max(maxSize, p.startSize * std::max(sizeOverLifeStart, sizeOverLifeEnd));
    }
    Bounds b{(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vec3(maxSize)};
    bounds_ = worldSpace ? b : b.Transformed(transform().LocalToWorld());
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().TransformPoint(p.position);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.startSize * Lerp(sizeOverLifeStart, sizeOverLifeEnd, p.Life01());
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const Color over = Lerp(colorOverLifeStart, colorOverLifeEnd, p.Life01());
    return {p.startColor.r * over.r, p.startColor.g * over.g, p.startColor.b * over.b,
            p.startColor.a * over.a};
}

// Returns the box from the last Simulate, so particles emitted since then are not yet counted.
Bounds ParticleSystem::WorldBounds() const {
    return bounds_;
}

}  // namespace dw
