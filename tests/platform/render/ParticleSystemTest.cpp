// Particle emission, lifetimes, pooling and play / stop / emission switches, simulated headless.
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Runs particle systems frame by frame without drawing and checks counts, positions and play
// state. The fixture steps 0.1 s per frame and registers a RenderSystem with the world before any
// system is made. Make returns a system with one second lifetimes and no steady emission, so
// particles come only from the bursts, rate or Emit calls a test adds. Settings are written after
// the component is attached, and then Play, Emit or a change of activation starts things off.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() : tw({}, 0.1f) { tw.world().AddSystem(std::make_unique<RenderSystem>(tw.world())); }
    ParticleSystem* Make(bool playOnAwake = false) {
        GameObject* o = tw.Make("Fx");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->startLifetime = {1.0f, 1.0f};
        ps->rateOverTime = 0.0f;
        return ps;
    }
    test::TestWorld tw;
};

TEST_F(ParticleSystemTest, BurstsEmitOncePerCycleAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = Make();
    // Each burst is a time and a count. 0.35 lies between two frame ends, so rounding in the
    // summed time cannot shift it to another frame.
    ps->bursts = {{0.0f, 12}, {0.35f, 5}};
    ps->duration = 2.0f;
    ps->Play();
    tw.Frame();  // t = 0.1: the first burst
    EXPECT_EQ(ps->ParticleCount(), 12);
    tw.Frames(3);  // t = 0.4: the second
    EXPECT_EQ(ps->ParticleCount(), 17);
    tw.Frames(7);  // t = 1.1: the first burst has lived its second
    // The second burst is only about 0.7 s old here, so its 5 particles remain.
    EXPECT_EQ(ps->ParticleCount(), 5);
    tw.Frames(10);  // past the cycle, nothing left: no longer playing
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, RateEmissionFollowsTimeAndTheEmissionSwitch) {
    ParticleSystem* ps = Make();
    ps->looping = true;
    ps->rateOverTime = 20.0f;
    // Far longer than the 2.5 s simulated, so no particle dies and the count equals the number
    // emitted.
    ps->startLifetime = {10.0f, 10.0f};
    ps->maxParticles = 1000;
    ps->Play();
    tw.Frames(10);  // one second
    // 20 per second for one second; the margin of 1 allows for a fraction of a particle still
    // owed.
    EXPECT_NEAR(ps->ParticleCount(), 20, 1);
    ps->SetEmission(false);
    const int before = ps->ParticleCount();
    tw.Frames(10);
    EXPECT_EQ(ps->ParticleCount(), before);
    EXPECT_TRUE(ps->IsPlaying());
    ps->SetEmission(true);
    tw.Frames(5);
    EXPECT_NEAR(ps->ParticleCount(), before + 10, 1);
}

TEST_F(ParticleSystemTest, ThePoolNeverGrowsPastMaxParticles) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 30;
    ps->bursts = {{0.0f, 100}};
    ps->Play();
    tw.Frame();
    EXPECT_EQ(ps->ParticleCount(), 30);
    // The burst of 100 was cut to 30, so the pool is full and a direct Emit must add nothing.
    ps->Emit(10);
    EXPECT_EQ(ps->ParticleCount(), 30);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishUnlessCleared) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0.0f, 8}};
    ps->Play();
    tw.Frame();
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    tw.Frame();
    // At about 0.2 s of a one second life, the particles outlast a plain Stop.
    EXPECT_EQ(ps->ParticleCount(), 8);
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    // Play again: the burst fires again.
    ps->Play();
    tw.Frame();
    EXPECT_EQ(ps->ParticleCount(), 8);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownAndColourFadesOverLife) {
    ParticleSystem* ps = Make();
    ps->startSpeed = {0.0f, 0.0f};
    ps->gravity = 1.0f;
    // With both start colours equal, the expected colour does not depend on which one a particle
    // gets.
    ps->startColor = ps->startColorAlt = {1, 0.5f, 0, 1};
    // Emitted without Play: the particle must still move and age.
    ps->Emit(1);
    const float y0 = ps->Particles()[0].position.y;
    tw.Frames(5);  // 0.5 s
    const Particle& p = ps->Particles()[0];
    // About -1.226. Adding speed times step at 0.1 s would give about -1.47 or -0.98, so the
    // tolerance demands the exact parabola.
    EXPECT_NEAR(p.position.y - y0, -0.5f * 9.81f * 0.5f * 0.5f, 1e-3f);
    EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 0.01f);
    EXPECT_NEAR(ps->ColorOf(p).g, 0.5f, 0.01f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnActivationAndDeactivationClears) {
    ParticleSystem* ps = Make(true);
    ps->looping = true;
    ps->rateOverTime = 10.0f;
    // The flag was set after the object went live, so it is switched off and on to activate again
    // with the flag in place.
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    tw.Frames(5);
    EXPECT_GT(ps->ParticleCount(), 0);
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, ASystemAddedToALiveObjectHonoursTheSettingsItIsGivenNext) {
    struct Case {
        bool playOnAwake;
        bool stopped;
        bool emits;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        GameObject* o = tw.Make("Spray");  // live and active: the system activates as it is added
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = c.playOnAwake;
        ps->bursts = {{0.0f, 12}};
        ps->rateOverTime = 0.0f;
        // A Stop before the first frame must win over playOnAwake.
        if (c.stopped) ps->Stop();
        tw.Frames(2);
        EXPECT_EQ(ps->ParticleCount() > 0, c.emits)
            << "playOnAwake " << c.playOnAwake << ", stopped " << c.stopped;
    }
}

TEST_F(ParticleSystemTest, EffectsDoNotConsumeTheGamesRandomDraws) {
    ParticleSystem* ps = Make();
    ps->startSpeed = {1.0f, 5.0f};
    // One draw is queued; had the 50 random speeds used the game's generator, it would be gone.
    tw.QueueDraws({0.25});
    ps->Emit(50);
    tw.Frame();
    EXPECT_EQ(tw->random().QueuedCount(), 1u);
}

TEST_F(ParticleSystemTest, BoundsCoverTheLiveParticles) {
    ParticleSystem* ps = Make();
    ps->shape = ParticleShape::Sphere;
    ps->startSpeed = {2.0f, 4.0f};
    ps->bursts = {{0.0f, 40}};
    ps->Play();
    tw.Frames(3);
    const Bounds b = ps->WorldBounds();
    for (const Particle& p : ps->Particles()) {
        // Per axis, how far the particle lies outside the box: negative means inside, so the
        // largest value must not exceed rounding error.
        const Vec3 d = glm::abs(p.position - b.center) - b.extents;
        EXPECT_LE(std::max({d.x, d.y, d.z}), 1e-4f);
    }
}

}  // namespace
}  // namespace dw
