// A mangy stray with glowing eyes: torso, neck, head with a hinged jaw, tail, and four legs of an upper
// and a lower segment, each piece a child of the joint it turns with, so the clips pivot at the joints.
#include "content/enemies/DogTemplate.h"

#include <cmath>
#include <functional>
#include <memory>

#include "content/audio/MapSounds.h"
#include "content/mesh/MeshBuilder.h"
#include "enemies/Dog.h"
#include "match/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace dw {

namespace {

constexpr float kPi = 3.14159265f;
constexpr Color kFur{0.40f, 0.32f, 0.26f};
constexpr Color kFurDark{0.24f, 0.19f, 0.16f};
constexpr Color kBelly{0.58f, 0.50f, 0.42f};
constexpr Color kWound{0.55f, 0.06f, 0.06f};
constexpr Color kNose{0.08f, 0.07f, 0.07f};
constexpr Color kMouth{0.45f, 0.12f, 0.14f};
constexpr Color kTeeth{0.92f, 0.90f, 0.80f};

constexpr float kModelScale = 1.5f;
constexpr float kBodyHeight = 0.245f;  // the torso's centre above the ground, before kModelScale
// Shoulder and hip joints relative to the torso's centre: x to the side, z forward (+) or back (-).
constexpr float kLegSide = 0.05f, kLegFront = 0.12f, kLegBack = -0.12f, kLegTop = -0.04f;
constexpr float kUpperLeg = 0.11f;

struct Leg {
    const char* upper;
    const char* lower;
    float x, z;
    bool front;
};
constexpr Leg kLegs[] = {
    {"LegFL", "ShinFL", -kLegSide, kLegFront, true},
    {"LegFR", "ShinFR", kLegSide, kLegFront, true},
    {"LegBL", "ShinBL", -kLegSide, kLegBack, false},
    {"LegBR", "ShinBR", kLegSide, kLegBack, false},
};

// Every joint's angles at one moment; each clip is sampled from one of these per key.
struct DogPose {
    float bodyY = kBodyHeight, bodyZ = 0.0f;
    float bodyPitch = 0.0f, bodyRoll = 0.0f;
    float neck = 0.0f, head = 0.0f, jaw = 5.0f;
    float tailPitch = 25.0f, tailYaw = 0.0f;
    float upper[4] = {}, lower[4] = {};  // in kLegs order; positive pitch swings a leg backward
};

void Key(AnimationClip& c, float t, const DogPose& p) {
    c.Position("Model/Body", t, {0, p.bodyY, p.bodyZ});
    c.Euler("Model/Body", t, {p.bodyPitch, 0, p.bodyRoll});
    c.Euler("Model/Body/Neck", t, {p.neck, 0, 0});
    c.Euler("Model/Body/Neck/Head", t, {p.head, 0, 0});
    c.Euler("Model/Body/Neck/Head/Jaw", t, {p.jaw, 0, 0});
    c.Euler("Model/Body/Tail", t, {p.tailPitch, p.tailYaw, 0});
    for (int i = 0; i < 4; ++i) {
        const std::string upper = std::string("Model/Body/") + kLegs[i].upper;
        c.Euler(upper, t, {p.upper[i], 0, 0});
        c.Euler(upper + "/" + kLegs[i].lower, t, {p.lower[i], 0, 0});
    }
}

AnimClipRef Sampled(const char* name, float length, bool loop, int keys,
                    const std::function<DogPose(float)>& pose) {
    auto c = std::make_shared<AnimationClip>(name, length, loop);
    for (int k = 0; k <= keys; ++k) {
        const float phase = static_cast<float>(k) / static_cast<float>(keys);
        Key(*c, phase * length, pose(phase));
    }
    return c;
}

float Wave(float phase) {
    return std::sin(2.0f * kPi * phase);
}

// A bounding gallop: front legs reach together, back legs push together half a stride later.
DogPose Gallop(float ph) {
    DogPose p;
    p.bodyY = kBodyHeight + 0.018f * std::fabs(Wave(ph));
    p.bodyPitch = 6.0f * Wave(ph);
    p.neck = -8.0f + 6.0f * Wave(ph + 0.25f);
    p.jaw = 12.0f;  // panting
    p.tailYaw = 22.0f * Wave(2.0f * ph);
    for (int i = 0; i < 4; ++i) {
        const float lag = (kLegs[i].front ? 0.0f : 0.5f) + (i % 2 == 0 ? 0.0f : 0.08f);
        const float s = Wave(ph + lag);
        p.upper[i] = -38.0f * s;
        // Front wrists fold back on the way forward; hocks flex the other way.
        const float fold = std::max(0.0f, Wave(ph + lag + 0.25f));
        p.lower[i] = kLegs[i].front ? 45.0f * fold : -40.0f * fold;
    }
    return p;
}

// A lunge with a snap: the head shoots forward and down, the jaw opens wide and slams shut.
DogPose Bite(float t) {
    DogPose p;
    const float lunge = std::sin(kPi * std::min(1.0f, t * 1.4f));
    p.bodyZ = 0.07f * lunge;
    p.bodyPitch = 8.0f * lunge;
    p.neck = -10.0f + 32.0f * lunge;
    p.head = -10.0f * lunge;
    p.jaw = t < 0.45f ? 5.0f + 90.0f * t : (t < 0.6f ? 45.0f * (0.6f - t) / 0.15f : 0.0f);
    p.tailPitch = 35.0f;
    p.tailYaw = 0.0f;
    for (int i = 0; i < 4; ++i) p.upper[i] = kLegs[i].front ? -25.0f * lunge : 18.0f * lunge;
    return p;
}

// Rolls over onto its side, legs stiff, jaw slack, and stays.
DogPose Death(float t) {
    DogPose p;
    const float e = 1.0f - (1.0f - t) * (1.0f - t);
    p.bodyRoll = 90.0f * e;
    p.bodyY = kBodyHeight - (kBodyHeight - 0.085f) * e;
    p.neck = 25.0f * e;
    p.head = 15.0f * e;
    p.jaw = 5.0f + 22.0f * e;
    p.tailPitch = 25.0f * (1.0f - e);
    for (int i = 0; i < 4; ++i) {
        p.upper[i] = (kLegs[i].front ? -25.0f : 20.0f) * e;
        p.lower[i] = (kLegs[i].front ? 10.0f : -10.0f) * e;
    }
    return p;
}

Material Plain() {
    return Material{};
}

Material Glowing(const Color& c) {
    Material m;
    m.color = c;
    m.emission = {c.r, c.g, c.b, 1.0f};
    return m;
}

GameObject* Piece(World& w, GameObject* parent, const char* name, const MeshRef& mesh,
                  const Material& m = Plain()) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<MeshRenderer>(mesh, m);
    return o;
}

GameObject* Joint(World& w, GameObject* parent, const char* name, const Vec3& at) {
    GameObject* o = w.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    return o;
}

// The meshes, shared by every dog.
struct DogMeshes {
    MeshRef torso, neck, head, eyes, jaw, tail, upper, lower;
};

const DogMeshes& Meshes() {
    static const DogMeshes m = [] {
        DogMeshes d;
        MeshBuilder b;
        b.SetColor(kFur).RoundedBox({0, 0, 0}, {0.15f, 0.13f, 0.34f}, 0.03f);
        b.SetColor(kFurDark).Box({0, 0.063f, -0.01f}, {0.05f, 0.02f, 0.3f});  // spine ridge
        b.SetColor(kBelly).Box({0, -0.06f, 0.02f}, {0.11f, 0.02f, 0.24f});
        b.SetColor(kWound).Box({0.076f, 0.01f, 0.04f}, {0.006f, 0.05f, 0.07f});
        b.SetColor(kWound).Box({-0.076f, -0.015f, -0.07f}, {0.006f, 0.04f, 0.05f});
        // Ribs showing through on the wounded flank.
        b.SetColor(kTeeth);
        for (int i = 0; i < 3; ++i)
            b.Box({0.078f, 0.012f, 0.018f + 0.02f * static_cast<float>(i)}, {0.004f, 0.035f, 0.006f});
        d.torso = b.Build("DogTorso");
        b.SetColor(kFur).Place({0, 0.04f, 0.03f}, {-35, 0, 0}).Box({0, 0, 0}, {0.085f, 0.11f, 0.09f});
        d.neck = b.ResetPlacement().Build("DogNeck");
        b.SetColor(kFur).RoundedBox({0, 0, 0.01f}, {0.12f, 0.1f, 0.12f}, 0.02f);
        b.SetColor(kFurDark).Box({0, 0.0f, 0.095f}, {0.075f, 0.05f, 0.09f});  // snout
        b.SetColor(kNose).Box({0, 0.012f, 0.142f}, {0.035f, 0.025f, 0.012f});
        b.SetColor(kFurDark).Place({-0.04f, 0.06f, -0.02f}, {0, 0, 12}).Cone({0, 0, 0}, 0.022f, 0.06f, 4);
        b.Place({0.04f, 0.06f, -0.02f}, {0, 0, -12}).Cone({0, 0, 0}, 0.022f, 0.06f, 4);
        d.head = b.ResetPlacement().Build("DogHead");
        b.SetColor({1, 1, 1, 1}).Box({-0.032f, 0.018f, 0.07f}, {0.022f, 0.014f, 0.006f});
        b.Box({0.032f, 0.018f, 0.07f}, {0.022f, 0.014f, 0.006f});
        d.eyes = b.Build("DogEyes");
        b.SetColor(kMouth).Box({0, -0.008f, 0.045f}, {0.065f, 0.02f, 0.09f});
        b.SetColor(kTeeth).Box({-0.022f, 0.006f, 0.08f}, {0.008f, 0.012f, 0.008f});
        b.Box({0.022f, 0.006f, 0.08f}, {0.008f, 0.012f, 0.008f});
        d.jaw = b.Build("DogJaw");
        b.SetColor(kFurDark).Box({0, 0, -0.065f}, {0.028f, 0.028f, 0.13f});
        d.tail = b.Build("DogTail");
        b.SetColor(kFur).Box({0, -0.055f, 0}, {0.05f, 0.12f, 0.06f});
        d.upper = b.Build("DogUpperLeg");
        b.SetColor(kFur).Box({0, -0.05f, 0}, {0.038f, 0.1f, 0.042f});
        b.SetColor(kFurDark).Box({0, -0.1f, 0.012f}, {0.05f, 0.025f, 0.066f});  // paw
        d.lower = b.Build("DogLowerLeg");
        return d;
    }();
    return m;
}

ParticleSystem* HitSpray(World& w, GameObject* parent) {
    GameObject* o = w.CreateObject("HitSpray", parent);
    o->transform().SetLocalPosition({0, 0.05f, 0});
    o->transform().SetLocalEulerAngles({-70, 0, 0});
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->duration = 0.3f;
    p->rateOverTime = 0;
    p->bursts = {{0.0f, 12}};
    p->maxParticles = 24;
    p->coneAngle = 50;
    p->startSpeed = {0.8f, 2.0f};
    p->startLifetime = {0.25f, 0.5f};
    p->startSize = {0.025f, 0.06f};
    p->startColor = {0.75f, 0.05f, 0.05f, 1};
    p->startColorAlt = {0.45f, 0.0f, 0.02f, 1};
    p->gravity = 1.0f;
    return p;
}

}  // namespace

ControllerRef DogTemplate::Controller() {
    static const ControllerRef controller = [] {
        auto c = std::make_shared<AnimatorController>("Dog");
        c->Param("Attack", AnimParamType::Trigger).Param("Die", AnimParamType::Trigger);
        const int run = c->AddState("Run", Sampled("DogRun", 0.42f, true, 12, Gallop));
        const int bite = c->AddState("Bite", Sampled("DogBite", 0.45f, false, 12, Bite));
        const int dead = c->AddState("Dead", Sampled("DogDie", 0.7f, false, 10, Death));
        c->AddTransition(run, bite, 0.05f).If("Attack");
        c->AddTransition(bite, run, 0.12f).ExitTime(1.0f);
        c->AddAnyTransition(dead, 0.12f).If("Die");
        return ControllerRef(c);
    }();
    return controller;
}

GameObject* DogTemplate::Build(World& w, const Vec3& position, float heading) {
    const DogMeshes& m = Meshes();
    GameObject* root = w.CreateObject("Dog");
    root->tag = tags::kDog;
    // On the zombies' layer: enemy bullets (the drones') pass through it as they pass through zombies.
    root->layer = layers::kZombie;
    root->transform().SetPosition(position);
    root->transform().SetEulerAngles({0, heading, 0});

    // Modelled at 1; drawn larger, a big dog whose head comes up to the hero's gun.
    GameObject* model = Joint(w, root, "Model", {0, 0, 0});
    model->transform().SetLocalScale(Vec3(kModelScale));
    GameObject* body = Joint(w, model, "Body", {0, kBodyHeight, 0});
    Piece(w, body, "Torso", m.torso);
    GameObject* neck = Joint(w, body, "Neck", {0, 0.05f, 0.15f});
    Piece(w, neck, "NeckMesh", m.neck);
    GameObject* head = Joint(w, neck, "Head", {0, 0.085f, 0.07f});
    Piece(w, head, "HeadMesh", m.head);
    Piece(w, head, "Eyes", m.eyes, Glowing({1.0f, 0.15f, 0.05f}));
    GameObject* jaw = Joint(w, head, "Jaw", {0, -0.045f, 0.05f});
    Piece(w, jaw, "JawMesh", m.jaw);
    GameObject* tail = Joint(w, body, "Tail", {0, 0.04f, -0.17f});
    Piece(w, tail, "TailMesh", m.tail);
    for (const Leg& l : kLegs) {
        GameObject* upper = Joint(w, body, l.upper, {l.x, kLegTop, l.front ? kLegFront : kLegBack});
        Piece(w, upper, "UpperMesh", m.upper);
        GameObject* lower = Joint(w, upper, l.lower, {0, -kUpperLeg, 0});
        Piece(w, lower, "LowerMesh", m.lower);
    }

    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    rb->SetFreezeRotation(true);
    // An upright hit volume from the paws to above the head: the hero's level shots (about 0.65 up)
    // and its trigger volume both find it.
    root->AddComponent<CapsuleCollider>(0.2f, 0.8f, CapsuleCollider::Y, Vec3(0, 0.4f, 0.05f));
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->speed = kSpeed;
    agent->acceleration = 12.0f;
    agent->angularSpeed = 720.0f;
    agent->radius = 0.2f;
    agent->height = 0.7f;
    agent->stoppingDistance = 0.3f;  // its muzzle then presses into the hero: the touch is the bite
    auto* aud = root->AddComponent<AudioSource>();
    aud->clip = MapSounds::Game().Get("DogBark");
    aud->spatial = true;
    root->AddComponent<Animator>()->SetController(Controller());

    Dog* dog = root->AddComponent<Dog>();
    dog->bloodHit = HitSpray(w, body);
    return root;
}

}  // namespace dw
