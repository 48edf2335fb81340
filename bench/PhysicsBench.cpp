// One physics step with 40 animated kinematic ragdolls and 20 dynamic ragdolls on a city block mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocCounter.h"
#include "BenchMesh.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace dw {
namespace {

// Points at one figure's objects without owning them. Both vectors are filled together, so
// bones[k] carries bodies[k]; the walk cycle depends on this order: pelvis 0, spine 1, head 2,
// then upper arm, forearm, thigh and shin for each side (3 to 6, 7 to 10).
struct Ragdoll {
    GameObject* root = nullptr;
    std::vector<GameObject*> bones;  // 11, pelvis first
    std::vector<Rigidbody*> bodies;
};

// Adds one limb and appends it to r, so the order of calls fixes the bone indices. A null joinTo
// makes a bone without a joint, as for the pelvis.
GameObject* Bone(World& w, GameObject* parent, const Vec3& local, float radius, float length, Ragdoll& r,
                 Rigidbody* joinTo, bool hinge) {
    GameObject* b = w.CreateObject("Bone", parent);
    b->transform().SetLocalPosition(local);
    auto* rb = b->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetMass(3.0f);
    // The capsule's centre lies half a length below the origin, which puts the origin at the upper
    // end, where the joint turns.
    b->AddComponent<CapsuleCollider>(radius, length, CapsuleCollider::Y, Vec3(0, -length * 0.5f, 0));
    if (joinTo) {
        if (hinge) {
            auto* j = b->AddComponent<HingeJoint>();
            j->connectedBody = joinTo;
            // Bends one way only, as a knee or elbow does.
            j->lowerLimit = -100;
            j->upperLimit = 0;
        } else {
            auto* j = b->AddComponent<ConeTwistJoint>();
            j->connectedBody = joinTo;
            j->axis = {0, -1, 0};
        }
    }
    r.bones.push_back(b);
    r.bodies.push_back(rb);
    return b;
}

Ragdoll MakeRagdoll(World& w, const Vec3& at) {
    Ragdoll r;
    r.root = w.CreateObject("Ragdoll");
    r.root->transform().SetPosition(at);
    GameObject* pelvis = Bone(w, r.root, {0, 1.0f, 0}, 0.15f, 0.3f, r, nullptr, false);
    Rigidbody* pb = r.bodies[0];
    GameObject* spine = Bone(w, pelvis, {0, 0.45f, 0}, 0.15f, 0.45f, r, pb, false);
    // With the spine turned over, a child's negative y leads upwards: the spine sits at 1.0 + 0.45
    // = 1.45 m and the head at 1.45 + 0.5 = 1.95 m above the root.
    spine->transform().SetLocalRotation(EulerToQuat({180, 0, 0}));  // points up
    Rigidbody* sb = r.bodies[1];
    Bone(w, spine, {0, -0.5f, 0}, 0.12f, 0.25f, r, sb, false);  // head
    for (float side : {-1.0f, 1.0f}) {
        GameObject* upper = Bone(w, spine, {side * 0.25f, -0.4f, 0}, 0.06f, 0.3f, r, sb, false);
        // A second half turn cancels the spine's, so the arm hangs down.
        upper->transform().SetLocalRotation(EulerToQuat({180, 0, 0}));
        // bodies.back() is read before the call appends, so it is still the upper arm just made.
        // The shin finds its thigh the same way.
        Bone(w, upper, {0, -0.3f, 0}, 0.05f, 0.3f, r, r.bodies.back(), true);
        GameObject* thigh = Bone(w, pelvis, {side * 0.12f, -0.1f, 0}, 0.08f, 0.45f, r, pb, false);
        Bone(w, thigh, {0, -0.45f, 0}, 0.06f, 0.45f, r, r.bodies.back(), true);
    }
    return r;
}

// Holds the whole test world and its step counter, from which both the walk phase and the moment
// of the next drop are worked out.
struct Scene60 {
    World world;
    PhysicsSystem* physics;
    std::vector<Ragdoll> animated, falling;
    int step = 0;

    Scene60() {
        physics = &PhysicsSystem::Install(world);
        bench::MakeCityBlock(world);
        for (int i = 0; i < 40; ++i) {
            // Eight columns 5 m apart and five rows 6 m apart: i = 9 stands at x = -15, z = -6.
            animated.push_back(MakeRagdoll(world, {-20.0f + (i % 8) * 5.0f, 0, -12.0f + (i / 8) * 6.0f}));
        }
        for (int i = 0; i < 20; ++i) {
            falling.push_back(
                MakeRagdoll(world, {-8.0f + (i % 5) * 4.0f, 4.0f + (i / 5) * 1.5f, -6.0f + (i / 5) * 4.0f}));
            // Switched to dynamic only once the figure is fully built, since Bone makes every body
            // kinematic.
            for (Rigidbody* b : falling.back().bodies) b->SetIsKinematic(false);
        }
    }

    // Walk cycle on the kinematic ragdolls; the dynamic ones are dropped again every 3 s.
    void Step() {
        const float t = static_cast<float>(step) * 0.02f;
        for (size_t i = 0; i < animated.size(); ++i) {
            Ragdoll& r = animated[i];
            // The index shifts the phase, so the figures don't move in unison.
            const float s = std::sin(t * 6.0f + static_cast<float>(i));
            // Adds a small offset to the current position each step. The sine's halves cancel over
            // a cycle, so the root sways back and forth instead of wandering off.
            r.root->transform().SetLocalPosition(r.root->transform().LocalPosition() + Vec3(0, 0, 0.02f * s));
            // Bones 3 and 7 are the upper arms, swinging about 180 degrees because of the turned
            // spine; 5 and 9 are the thighs, swinging about 0. Arm and thigh of one side share a
            // sign and the other side has the opposite one.
            r.bones[3]->transform().SetLocalRotation(EulerToQuat({180 + 30 * s, 0, 0}));
            r.bones[5]->transform().SetLocalRotation(EulerToQuat({30 * s, 0, 0}));
            r.bones[7]->transform().SetLocalRotation(EulerToQuat({180 - 30 * s, 0, 0}));
            r.bones[9]->transform().SetLocalRotation(EulerToQuat({-30 * s, 0, 0}));
        }
        // True at steps 149, 299 and so on: 150 steps of 0.02 s are 3 s.
        if (step % 150 == 149) {
            for (size_t i = 0; i < falling.size(); ++i) {
                Ragdoll& r = falling[i];
                // Kinematic while the figure is moved and posed; the bodies go dynamic again after
                // the last bone is set.
                for (Rigidbody* b : r.bodies) b->SetIsKinematic(true);
                r.root->transform().SetPosition(
                    {-8.0f + (i % 5) * 4.0f, 4.0f + (i / 5) * 1.5f, -6.0f + (i / 5) * 4.0f});
                for (size_t k = 0; k < r.bones.size(); ++k)
                    r.bones[k]->transform().SetLocalRotation(k == 1 ? EulerToQuat({180, 0, 0})
                                                                    : Quat(1, 0, 0, 0));
                for (Rigidbody* b : r.bodies) b->SetIsKinematic(false);
            }
        }
        // The bones are posed before this call, so the step works with this frame's pose.
        physics->PhysicsStep(0.02f);
        ++step;
    }
};

void BM_PhysicsStep_40Animated_20Falling(benchmark::State& state) {
    Scene60 scene;
    // Redrops fall on steps 149 and 299, so both are over when timing starts at step 300.
    for (int i = 0; i < 300; ++i) scene.Step();  // two drop cycles: pools and arrays at full size
    long allocs = 0, steps = 0, dropAllocs = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount().load();
        // Must be read before Step, which advances the counter.
        const bool dropping = scene.step % 150 == 149;
        scene.Step();
        const long made = bench::AllocationCount().load() - before;
        (dropping ? dropAllocs : allocs) += made;
        // Redrop steps are timed like the rest, but their allocations are kept apart so they don't
        // blur the steady per-step figure.
        if (!dropping) ++steps;
    }
    state.counters["bodies"] = static_cast<double>(scene.physics->BodyCount());
    state.counters["pairs"] = static_cast<double>(scene.physics->ContactPairCount());
    state.counters["allocs_per_step"] =
        steps ? static_cast<double>(allocs) / static_cast<double>(steps) : 0.0;
    // A total over the whole run, not an average, so it can grow with the number of iterations.
    state.counters["allocs_at_redrop"] = static_cast<double>(dropAllocs);
}
BENCHMARK(BM_PhysicsStep_40Animated_20Falling)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw

BENCHMARK_MAIN();
