// Poses as functions of the cycle phase, sampled into keyframes. Angles in degrees: negative pitch
// swings a hanging limb forward, positive pitch bends a knee, negative roll lifts the left arm.
#include "content/rig/HumanoidAnimations.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "content/rig/HumanoidRig.h"

namespace dw {

namespace {

using R = HumanoidRig;
constexpr float kPi = 3.14159265f;

// One sample of a clip under construction. Sampled makes a fresh one for each key time, and the
// pose functions and their helpers write bone angles through Rot at that time. It holds a
// reference to the clip, so it must not outlive the sampling step.
struct Pose {
    AnimationClip& clip;
    float time;
    void Rot(const char* bone, float pitch, float heading = 0.0f, float roll = 0.0f) {
        clip.Euler(bone, time, {pitch, heading, roll});
    }
};

using PoseFn = std::function<void(float phase, Pose&)>;

// Calls `fn` keys + 1 times, at both ends and evenly between: 8 keys over 2.4 s give nine samples
// 0.3 s apart. A looping pose must therefore match at phases 0 and 1 or it jumps at the seam.
// `keys` must be above zero, as it divides the phase. `fn` has finished its work when this
// returns, so it may refer to the caller's locals.
AnimClipRef Sampled(const char* name, float length, bool loop, int keys, const PoseFn& fn) {
    auto c = std::make_shared<AnimationClip>(name, length, loop);
    for (int k = 0; k <= keys; ++k) {
        const float phase = static_cast<float>(k) / keys;
        Pose p{*c, phase * length};
        fn(phase, p);
    }
    return c;
}

// A whole number of `cycles` brings the sine back to its starting value at phase 1, which closes a
// loop. Half a cycle also starts and ends at 0 but stays on one side.
float S(float phase, float cycles = 1.0f) {
    return std::sin(2.0f * kPi * phase * cycles);
}
// Keeps just the positive half of a wave, so a left and a right limb fed `s` and `-s` take turns
// moving.
float Pos(float v) {
    return v > 0.0f ? v : 0.0f;
}

// Legs of a gait: swing amplitude, knee lift; phase 0 has the left leg forward.
void Legs(Pose& p, float phase, float swing, float knee) {
    // The thighs pass each other at phase 0 and 0.5, where the sine is 0; the left one is furthest
    // forward at 0.25 and furthest back at 0.75.
    const float s = S(phase);
    p.Rot(R::kUpperLegL, -swing * s);
    p.Rot(R::kUpperLegR, swing * s);
    // The 0.1 shift bends the left knee from phase 0.4 to 0.9, so the shin is already folded when
    // the thigh starts forward at 0.75. With a knee lift of 40 it peaks at 5 + 40 = 45 degrees at
    // phase 0.65. The constant 5 keeps the leg from locking straight.
    p.Rot(R::kLowerLegL, 5.0f + knee * Pos(-S(phase + 0.1f)));
    p.Rot(R::kLowerLegR, 5.0f + knee * Pos(S(phase + 0.1f)));
    p.Rot(R::kFootL, 0.0f);
    p.Rot(R::kFootR, 0.0f);
}

// The signs are opposite to those in Legs, so each arm swings against the leg on its own side when
// both get the same phase. The roll of 6 holds the arms slightly away from the body.
void Arms(Pose& p, float phase, float swing, float elbow) {
    const float s = S(phase);
    p.Rot(R::kUpperArmL, swing * s, 0, -6);
    p.Rot(R::kUpperArmR, -swing * s, 0, 6);
    p.Rot(R::kLowerArmL, -elbow);
    p.Rot(R::kLowerArmR, -elbow);
}

// How the upper body holds each weapon set; every angle moves by its kick factor times the recoil.
struct WeaponStance {
    const char* suffix;  // of the set's clip names: "AimSmall", "FireSmall", ...
    float upperArmR, upperArmRKick, upperArmRRoll;
    float lowerArmR, lowerArmRKick;
    float upperArmL, upperArmLKick, upperArmLRoll;
    float lowerArmL;
    float chest, chestKick, chestHeading;
};
// The row index is the weapon type, used by WeaponPose and WeaponSet alike. The unsuffixed clips
// ask for index 1, so mid has to stay second, and the last row doubles as the fallback pose. A new
// row gets its aim and fire clips and its set through kStanceCount.
constexpr WeaponStance kStances[] = {
    // small: one-handed pistol, the left hand comes to support it
    {"Small", -88, 1, 4, -4, -0.5f, -70, 1, 22, -30, 0, -0.3f, -5},
    // mid: rifle at the shoulder
    {"Mid", -70, 1, 10, -45, -0.5f, -80, 1, 28, -20, 0, -0.4f, -12},
    // big: launcher on the shoulder
    {"Big", -30, 1, 35, -110, -0.3f, -75, 1, 20, -35, 0, -0.5f, -8},
    // heavy: a big gun at the hip, braced
    {"Heavy", -25, 0.5f, 12, -70, 0, -40, 0.5f, 25, -60, 6, -0.6f, -10},
};
constexpr int kStanceCount = static_cast<int>(std::size(kStances));

// The upper body holding weapon set `type` (past the last set: the heavy one); `kick` 0..1 is the
// recoil.
void WeaponPose(Pose& p, int type, float kick) {
    const WeaponStance& w = kStances[type >= 0 && type < kStanceCount ? type : kStanceCount - 1];
    // A kick factor of 1 means 12 degrees at full recoil: the small set's right upper arm goes
    // from -88 to -76, while its forearm, with factor -0.5, goes from -4 to -10.
    const float k = kick * 12.0f;
    p.Rot(R::kUpperArmR, w.upperArmR + k * w.upperArmRKick, 0, w.upperArmRRoll);
    p.Rot(R::kLowerArmR, w.lowerArmR + k * w.lowerArmRKick);
    p.Rot(R::kUpperArmL, w.upperArmL + k * w.upperArmLKick, 0, w.upperArmLRoll);
    p.Rot(R::kLowerArmL, w.lowerArmL);
    p.Rot(R::kChest, w.chest + k * w.chestKick, w.chestHeading);
    p.Rot(R::kSpine, 4.0f);
    p.Rot(R::kHead, -2.0f);
}

using ClipMap = std::map<std::string, AnimClipRef, std::less<>>;

// Standing, walking, running forward and back, strafing.
void AddLocomotion(ClipMap& m) {
    // Files the clip under its own name, so a second clip of the same name would replace the
    // first. std::move is only a cast here; the pointer is emptied by the assignment, after Name()
    // has been read.
    auto add = [&](AnimClipRef c) { m[c->Name()] = std::move(c); };
    add(Sampled("Idle", 2.4f, true, 8, [](float ph, Pose& p) {
        Legs(p, 0.0f, 0.0f, 0.0f);
        p.Rot(R::kHips, 0.0f);
        p.Rot(R::kSpine, 1.5f * S(ph));
        p.Rot(R::kChest, 2.0f * S(ph));
        // The nod follows the breathing, but the half-cycle heading turns the head to one side by
        // up to 4 degrees and back once per loop.
        p.Rot(R::kHead, -1.5f * S(ph), 4.0f * S(ph, 0.5f));
        p.Rot(R::kUpperArmL, 0, 0, -5 - 2 * S(ph));
        p.Rot(R::kUpperArmR, 0, 0, 5 + 2 * S(ph));
        p.Rot(R::kLowerArmL, -8);
        p.Rot(R::kLowerArmR, -8);
    }));
    add(Sampled("Walk", 1.0f, true, 12, [](float ph, Pose& p) {
        Legs(p, ph, 28, 40);
        Arms(p, ph, 22, 15);
        p.Rot(R::kHips, 0, 6 * S(ph));
        // The spine hangs from the hips, so the opposite heading cancels their turn and keeps the
        // chest facing ahead.
        p.Rot(R::kSpine, 3, -6 * S(ph));
        p.Rot(R::kChest, 0);
        p.Rot(R::kHead, 0);
    }));
    add(Sampled("Run", 0.62f, true, 12, [](float ph, Pose& p) {
        Legs(p, ph, 45, 85);
        Arms(p, ph, 45, 75);
        p.Rot(R::kHips, 4, 10 * S(ph));
        p.Rot(R::kSpine, 12, -10 * S(ph));
        p.Rot(R::kChest, 3);
        // Takes back part of the forward lean of 4 + 12 + 3 = 19 degrees added up along hips,
        // spine and chest.
        p.Rot(R::kHead, -10);
    }));
    add(Sampled("RunBack", 0.7f, true, 12, [](float ph, Pose& p) {
        // Running the phase from 1 down to 0 plays the same gait in reverse.
        Legs(p, 1.0f - ph, 32, 55);
        Arms(p, 1.0f - ph, 25, 40);
        p.Rot(R::kHips, -2, 0);
        p.Rot(R::kSpine, -4);
        p.Rot(R::kChest, 0);
        p.Rot(R::kHead, 4);
    }));
    for (int side = 0; side < 2; ++side) {
        const float dir = side == 0 ? -1.0f : 1.0f;
        add(Sampled(side == 0 ? "StrafeL" : "StrafeR", 0.7f, true, 12, [dir](float ph, Pose& p) {
            const float s = S(ph);
            // The legs step sideways in turn, one per half cycle, around a resting spread of 4
            // degrees. For StrafeL (`dir` -1) the left thigh rolls from -4 to -22 in the first
            // half, then the right one from 4 to -14.
            p.Rot(R::kUpperLegL, -5, 0, dir * 18 * Pos(s) - 4);
            p.Rot(R::kUpperLegR, -5, 0, dir * 18 * Pos(-s) + 4);
            p.Rot(R::kLowerLegL, 10 + 30 * Pos(s));
            p.Rot(R::kLowerLegR, 10 + 30 * Pos(-s));
            p.Rot(R::kFootL, 0);
            p.Rot(R::kFootR, 0);
            p.Rot(R::kHips, 0, 0, dir * 3 * s);
            p.Rot(R::kSpine, 5, 0, -dir * 3 * s);
            Arms(p, ph, 8, 20);
        }));
    }
}

// Aiming and firing per weapon set, the controller's own weapon clips and the reload.
void AddWeaponClips(ClipMap& m) {
    auto add = [&](AnimClipRef c) { m[c->Name()] = std::move(c); };
    for (int type = 0; type < kStanceCount; ++type) {
        const std::string aim = std::string("Aim") + kStances[type].suffix;
        const std::string fire = std::string("Fire") + kStances[type].suffix;
        add(Sampled(aim.c_str(), 1.6f, true, 4, [type](float ph, Pose& p) {
            WeaponPose(p, type, 0.0f);
            p.Rot(R::kHead, -2 + 1.5f * S(ph));
        }));
        add(Sampled(fire.c_str(), 0.22f, false, 6, [type](float ph, Pose& p) {
            // The recoil rises linearly until phase 0.2 and then decays. With 6 keys the peak
            // falls between samples: the stored kicks are 0, 0.83, 0.45 and so on down to about
            // 0.01, close enough to the aim pose to blend back.
            WeaponPose(p, type, ph < 0.2f ? ph / 0.2f : std::exp(-(ph - 0.2f) * 6.0f));
        }));
    }
    // The unsuffixed weapon clips are the controller's own (the mid set); sets replace them by name.
    add(Sampled("Aim", 1.6f, true, 4, [](float, Pose& p) { WeaponPose(p, 1, 0.0f); }));
    add(Sampled("Fire", 0.22f, false, 6, [](float ph, Pose& p) {
        WeaponPose(p, 1, ph < 0.2f ? ph / 0.2f : std::exp(-(ph - 0.2f) * 6.0f));
    }));
    // Four keys land on the sine's crest and trough, so the stored kicks are 0.5, 1, 0.5, 0 and
    // 0.5. The arms keep shaking around half recoil without a jump at the seam.
    add(Sampled("FireLoop", 0.12f, true, 4,
                [](float ph, Pose& p) { WeaponPose(p, 1, 0.5f + 0.5f * S(ph)); }));
    add(Sampled("Reload", 1.4f, false, 10, [](float ph, Pose& p) {
        WeaponPose(p, 1, 0.0f);
        const float dip = std::sin(kPi * ph);  // the left hand goes down to the belt and back
        // The constant parts of these four poses repeat the mid row of kStances and WeaponPose's
        // head angle, so at dip 0 the clip starts and ends in the mid aim pose. A change to that
        // row has to be made here too. At half time the left upper arm reaches -80 + 70 = -10.
        p.Rot(R::kUpperArmL, -80 + 70 * dip, 0, 28 - 20 * dip);
        p.Rot(R::kLowerArmL, -20 - 50 * dip);
        p.Rot(R::kHead, -2 + 18 * dip, -10 * dip);
        p.Rot(R::kUpperArmR, -70 + 25 * dip, 0, 10);
    }));
}

// Three flinches, one per hit direction.
void AddHurtClips(ClipMap& m) {
    auto add = [&](AnimClipRef c) { m[c->Name()] = std::move(c); };
    const float hurtBend[3][3] = {{-22, 0, 0}, {-8, 25, 8}, {-8, -25, -8}};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Hurt" + std::to_string(i + 1);
        // Points into the local table, which is enough because Sampled runs the lambda before it
        // returns.
        const float* b = hurtBend[i];
        add(Sampled(name.c_str(), 0.5f, false, 8, [b](float ph, Pose& p) {
            // A quick hit and a slow recovery: full bend at phase 0.15, about 1.4% of it left at
            // the end.
            const float a = ph < 0.15f ? ph / 0.15f : std::exp(-(ph - 0.15f) * 5.0f);
            p.Rot(R::kSpine, b[0] * 0.5f * a, b[1] * 0.5f * a, b[2] * a);
            p.Rot(R::kChest, b[0] * a, b[1] * a, 0);
            // The heading is opposite to the chest's, so the head lags behind a sideways blow
            // instead of turning fully with the body.
            p.Rot(R::kHead, b[0] * 0.8f * a, -b[1] * 0.5f * a, b[2] * a);
            p.Rot(R::kUpperArmL, -20 * a, 0, -6 - 25 * a);
            p.Rot(R::kUpperArmR, -20 * a, 0, 6 + 25 * a);
        }));
    }
}

// The zombies' shamble, run, attack and throw.
void AddZombieClips(ClipMap& m) {
    auto add = [&](AnimClipRef c) { m[c->Name()] = std::move(c); };
    add(Sampled("ZombieWalk", 1.5f, true, 12, [](float ph, Pose& p) {
        Legs(p, ph, 16, 25);
        p.Rot(R::kUpperArmL, -82 + 5 * S(ph), 0, 8);
        p.Rot(R::kUpperArmR, -78 - 5 * S(ph), 0, -8);
        p.Rot(R::kLowerArmL, -5);
        p.Rot(R::kLowerArmR, -10);
        p.Rot(R::kHips, 0, 8 * S(ph), 4 * S(ph));
        p.Rot(R::kSpine, 14, 0, 3 * S(ph));
        p.Rot(R::kChest, 6);
        p.Rot(R::kHead, 12, 0, 18 + 5 * S(ph));
    }));
    add(Sampled("ZombieRun", 0.7f, true, 12, [](float ph, Pose& p) {
        Legs(p, ph, 38, 70);
        p.Rot(R::kUpperArmL, -95 + 25 * S(ph), 0, 10);
        p.Rot(R::kUpperArmR, -95 - 25 * S(ph), 0, -10);
        p.Rot(R::kLowerArmL, -20);
        p.Rot(R::kLowerArmR, -20);
        p.Rot(R::kHips, 6, 12 * S(ph));
        p.Rot(R::kSpine, 22);
        p.Rot(R::kChest, 8);
        p.Rot(R::kHead, -15, 0, 10);
    }));
    add(Sampled("ZombieAttack", 0.8f, true, 12, [](float ph, Pose& p) {
        Legs(p, 0.0f, 0.0f, 0.0f);
        // The arms strike in turn, each dropping from -120 to -40 and rising again within its half
        // of the loop; the spine below uses the absolute sine to dip once per strike.
        p.Rot(R::kUpperArmL, -120 + 80 * Pos(S(ph)), 0, 10);
        p.Rot(R::kUpperArmR, -120 + 80 * Pos(-S(ph)), 0, -10);
        p.Rot(R::kLowerArmL, -30);
        p.Rot(R::kLowerArmR, -30);
        p.Rot(R::kSpine, 15 + 10 * std::fabs(S(ph)));
        p.Rot(R::kChest, 5, 15 * S(ph));
        p.Rot(R::kHead, 10);
    }));
    add(Sampled("ZombieShoot", 0.7f, false, 10, [](float ph, Pose& p) {
        // Rises to 1 at phase 0.4, which is exactly the fourth of the 10 keys, then falls back to
        // 0 at the end.
        const float wind = ph < 0.4f ? ph / 0.4f : 1.0f - (ph - 0.4f) / 0.6f;
        // The second term fades in as `wind` fades out, so the throw ends with the arm at -60
        // rather than hanging. At phase 0.7 `wind` is 0.5 and the angle is -85 - 30 = -115.
        p.Rot(R::kUpperArmR, -170 * wind + (ph > 0.4f ? -60 * (1 - wind) : 0), 0, -5);
        p.Rot(R::kLowerArmR, -40 * wind);
        p.Rot(R::kUpperArmL, -40, 0, 10);
        p.Rot(R::kSpine, 10 - 20 * wind, 20 * wind);
        p.Rot(R::kChest, 0);
        p.Rot(R::kHead, 5);
    }));
}

// The results screen's victory dances and the dizzy sway.
void AddCelebrationClips(ClipMap& m) {
    auto add = [&](AnimClipRef c) { m[c->Name()] = std::move(c); };
    add(Sampled("Victory1", 1.6f, false, 16, [](float ph, Pose& p) {  // both arms up, waving
        p.Rot(R::kUpperArmL, 0, 0, -150 - 20 * S(ph, 2));
        p.Rot(R::kUpperArmR, 0, 0, 150 + 20 * S(ph, 2));
        p.Rot(R::kLowerArmL, 0, 0, -15 * S(ph, 2));
        p.Rot(R::kLowerArmR, 0, 0, 15 * S(ph, 2));
        p.Rot(R::kHead, -15);
        p.Rot(R::kSpine, -5);
        Legs(p, 0.0f, 0.0f, 0.0f);
    }));
    add(Sampled("Victory2", 1.6f, false, 16, [](float ph, Pose& p) {  // jumping jacks
        // Goes from 0 to 1 and back twice, so both jumps start and end with the limbs closed.
        const float o = 0.5f - 0.5f * std::cos(2 * kPi * ph * 2);
        p.Rot(R::kUpperArmL, 0, 0, -10 - 150 * o);
        p.Rot(R::kUpperArmR, 0, 0, 10 + 150 * o);
        p.Rot(R::kUpperLegL, 0, 0, -25 * o);
        p.Rot(R::kUpperLegR, 0, 0, 25 * o);
        p.Rot(R::kLowerLegL, 10 * o);
        p.Rot(R::kLowerLegR, 10 * o);
        p.Rot(R::kHead, -5 * o);
    }));
    add(Sampled("Victory3", 1.6f, false, 16, [](float ph, Pose& p) {  // a disco point, hips swaying
        const float s = S(ph, 2);
        p.Rot(R::kUpperArmR, 0, 0, 95 + 50 * s);
        p.Rot(R::kLowerArmR, 0, 0, 10);
        p.Rot(R::kUpperArmL, -30, 0, -20 + 10 * s);
        p.Rot(R::kLowerArmL, -80);
        p.Rot(R::kHips, 0, 0, 8 * s);
        p.Rot(R::kSpine, 0, 0, -12 * s);
        p.Rot(R::kHead, 0, 15 * s, 5 * s);
        p.Rot(R::kUpperLegL, -10 * Pos(s));
        p.Rot(R::kLowerLegL, 25 * Pos(s));
        p.Rot(R::kUpperLegR, -10 * Pos(-s));
        p.Rot(R::kLowerLegR, 25 * Pos(-s));
    }));
    add(Sampled("Dizzy", 2.0f, true, 16, [](float ph, Pose& p) {  // swaying, head circling, arms loose
        // The quarter-cycle shift turns the sine into a cosine, so pitch and roll peak at
        // different moments and the torso leans round in an ellipse instead of rocking along a
        // line.
        p.Rot(R::kSpine, 6 * S(ph + 0.25f), 0, 8 * S(ph));
        p.Rot(R::kChest, 4 * S(ph + 0.25f), 0, 6 * S(ph));
        p.Rot(R::kHead, 15 * S(ph + 0.25f, 2), 0, 15 * S(ph, 2));
        p.Rot(R::kUpperArmL, 10 * S(ph), 0, -15 - 10 * S(ph));
        p.Rot(R::kUpperArmR, -10 * S(ph), 0, 15 - 10 * S(ph));
        p.Rot(R::kLowerArmL, -20);
        p.Rot(R::kLowerArmR, -20);
        p.Rot(R::kUpperLegL, 0, 0, -4 + 3 * S(ph));
        p.Rot(R::kUpperLegR, 0, 0, 4 + 3 * S(ph));
        p.Rot(R::kLowerLegL, 12 + 8 * Pos(S(ph)));
        p.Rot(R::kLowerLegR, 12 + 8 * Pos(-S(ph)));
    }));
}

ClipMap BuildClips() {
    ClipMap m;
    AddLocomotion(m);
    AddWeaponClips(m);
    AddHurtClips(m);
    AddZombieClips(m);
    AddCelebrationClips(m);
    return m;
}

// Built on the first call and kept for the rest of the program, so later lookups share the same
// clips.
const ClipMap& Clips() {
    static const auto clips = BuildClips();
    return clips;
}

}  // namespace

// Gives nullptr for an unknown name. The controllers below pass the result straight on, so a
// renamed clip must be renamed there as well.
AnimClipRef HumanoidAnimations::Clip(std::string_view name) {
    const auto& c = Clips();
    auto it = c.find(name);
    return it == c.end() ? nullptr : it->second;
}

ControllerRef HumanoidAnimations::Hero() {
    static const ControllerRef controller = [] {
        auto c = std::make_shared<AnimatorController>("Hero");
        c->Param("Forward", AnimParamType::Float).Param("Turn", AnimParamType::Float);
        c->Param("RapidFire", AnimParamType::Bool);
        for (const char* t : {"Boom", "Reload", "Hurt1", "Hurt2", "Hurt3"})
            c->Param(t, AnimParamType::Trigger);
        // Each position is {Turn, Forward}, in the order of the parameter names. Walking sits at
        // half forward, so a value of 0.75 lies midway between walk and run.
        c->AddBlend2D("Move", "Turn", "Forward",
                      {{Clip("Idle"), {0, 0}},
                       {Clip("Walk"), {0, 0.5f}},
                       {Clip("Run"), {0, 1}},
                       {Clip("RunBack"), {0, -1}},
                       {Clip("StrafeR"), {1, 0}},
                       {Clip("StrafeL"), {-1, 0}}});
        // The layer is rooted at the spine, which leaves hips and legs to the blend, so the hero
        // can aim, fire and flinch while moving.
        const int up = c->AddLayer("UpperBody", 1.0f, {R::kSpine});
        const int aim = c->AddState("Aim", Clip("Aim"), up);
        const int fire = c->AddState("Fire", Clip("Fire"), up);
        const int rapid = c->AddState("FireLoop", Clip("FireLoop"), up);
        const int reload = c->AddState("Reload", Clip("Reload"), up);
        c->AddTransition(aim, fire, 0.03f, up).If("Boom");
        // Lets a new shot restart the recoil before the 0.22 s clip has ended.
        c->AddTransition(fire, fire, 0.02f, up).If("Boom");
        c->AddTransition(fire, aim, 0.1f, up).ExitTime(1.0f);
        // Rapid fire is entered from the aim state alone, so a single shot in progress returns to
        // aim first.
        c->AddTransition(aim, rapid, 0.05f, up).If("RapidFire");
        c->AddTransition(rapid, aim, 0.1f, up).IfNot("RapidFire");
        c->AddAnyTransition(reload, 0.1f, up).If("Reload");
        c->AddTransition(reload, aim, 0.15f, up).ExitTime(1.0f);
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "Hurt" + std::to_string(i);
            // State, clip and trigger share one name, so the three must change together.
            const int hurt = c->AddState(name, Clip(name), up);
            c->AddAnyTransition(hurt, 0.05f, up).If(name);
            c->AddTransition(hurt, aim, 0.15f, up).ExitTime(1.0f);
        }
        return c;
    }();
    return controller;
}

AnimationSetRef HumanoidAnimations::WeaponSet(int weaponType) {
    static const auto sets = [] {
        std::array<AnimationSetRef, kStanceCount> s;
        for (int t = 0; t < kStanceCount; ++t) {
            const char* suffix = kStances[t].suffix;
            auto set = std::make_shared<AnimationSet>(suffix);
            // Only the aim and fire clips are replaced; FireLoop and Reload keep the mid pose for
            // every weapon type.
            set->Override("Aim", Clip(std::string("Aim") + suffix));
            set->Override("Fire", Clip(std::string("Fire") + suffix));
            s[t] = set;
        }
        return s;
    }();
    // Unlike WeaponPose, which falls back to the heavy stance, an unknown type gets no set here.
    if (weaponType < 0 || weaponType >= kStanceCount) return nullptr;
    return sets[weaponType];
}

ControllerRef HumanoidAnimations::Zombie(bool runner) {
    static const auto make = [](bool run) {
        auto c = std::make_shared<AnimatorController>(run ? "ZombieRunner" : "Zombie");
        c->Param("Attack", AnimParamType::Bool).Param("Shoot", AnimParamType::Trigger);
        const int move = c->AddState("Move", Clip(run ? "ZombieRun" : "ZombieWalk"));
        const int attack = c->AddState("Attack", Clip("ZombieAttack"));
        const int shoot = c->AddState("Shoot", Clip("ZombieShoot"));
        c->AddTransition(move, attack, 0.2f).If("Attack");
        c->AddTransition(attack, move, 0.25f).IfNot("Attack");
        c->AddAnyTransition(shoot, 0.1f).If("Shoot");
        c->AddTransition(shoot, move, 0.2f).ExitTime(1.0f);
        return ControllerRef(c);
    };
    // Both controllers are made on the first call, whichever is asked for; they differ in name and
    // in the clip of the move state.
    static const ControllerRef walker = make(false), running = make(true);
    return runner ? running : walker;
}

ControllerRef HumanoidAnimations::ShopFigure() {
    static const ControllerRef controller = [] {
        auto c = std::make_shared<AnimatorController>("ShopFigure");
        // The default of 100 matches none of the dances, so the figure stays idle until a number
        // from 1 to 3 is set.
        c->Param("VictoryNum", AnimParamType::Int, 100).Param("Dizzy", AnimParamType::Trigger);
        const int idle = c->AddState("Idle", Clip("Idle"));
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "Victory" + std::to_string(i);
            const int v = c->AddState(name, Clip(name));
            c->AddTransition(idle, v, 0.15f).Equals("VictoryNum", i);
            c->AddTransition(v, idle, 0.25f).ExitTime(1.0f);
        }
        const int dizzy = c->AddState("Dizzy", Clip("Dizzy"));
        c->AddAnyTransition(dizzy, 0.2f).If("Dizzy");
        // The dizzy clip loops, unlike the dances, so it can run past its end before returning to
        // idle.
        c->AddTransition(dizzy, idle, 0.3f).ExitTime(2.0f);
        return c;
    }();
    return controller;
}

}  // namespace dw
