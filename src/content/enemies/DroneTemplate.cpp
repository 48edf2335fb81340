// A grey quad-rotor with hazard stripes and running lights: hull, four arms with spinning rotors, a
// gun under the nose. Drawn at twice the size it flies at: the drone scales its body to 0.3..0.6.
#include "content/enemies/DroneTemplate.h"

#include <string>

#include "content/Palette.h"
#include "content/audio/MapSounds.h"
#include "content/audio/SoundSet.h"
#include "content/mesh/MeshBuilder.h"
#include "enemies/DroneControl.h"
#include "match/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace dw {

namespace {

constexpr Color kHull{0.46f, 0.48f, 0.53f};
constexpr Color kHullDark{0.22f, 0.23f, 0.26f};
constexpr Color kStripe{0.98f, 0.62f, 0.10f};
constexpr float kArm = 0.42f;  // rotor hub distance from the centre along x and z

struct DroneMeshes {
    MeshRef hull, rotor, gun, lights, eye;
};

const DroneMeshes& Meshes() {
    static const DroneMeshes m = [] {
        DroneMeshes d;
        MeshBuilder b;
        b.SetColor(kHull).RoundedBox({0, 0, 0}, {0.42f, 0.16f, 0.5f}, 0.04f);
        b.SetColor(kHullDark).Sphere({0, 0.09f, -0.02f}, 0.15f, 10, 5);
        b.SetColor(kStripe).Box({0, 0.0f, 0.0f}, {0.43f, 0.04f, 0.2f});
        // Two crossed arms with a motor pod at each end.
        b.SetColor(kHullDark)
            .Place({0, 0.02f, 0}, {0, 45, 0})
            .Box({0, 0, 0}, {0.06f, 0.04f, 2.0f * kArm * 1.414f});
        b.Place({0, 0.02f, 0}, {0, -45, 0}).Box({0, 0, 0}, {0.06f, 0.04f, 2.0f * kArm * 1.414f});
        b.ResetPlacement();
        for (float x : {-kArm, kArm})
            for (float z : {-kArm, kArm}) b.SetColor(kHull).Cylinder({x, 0.04f, z}, 0.06f, 0.1f, 8);
        b.SetColor(kHullDark).Box({0, -0.1f, -0.18f}, {0.05f, 0.06f, 0.05f});  // skids
        b.Box({-0.15f, -0.12f, 0}, {0.03f, 0.03f, 0.44f});
        b.Box({0.15f, -0.12f, 0}, {0.03f, 0.03f, 0.44f});
        d.hull = b.Build("DroneHull");
        // Two blades crossing; spun fast they read as a disc.
        b.SetColor({0.12f, 0.12f, 0.13f}).Box({0, 0, 0}, {0.5f, 0.012f, 0.05f});
        b.Box({0, 0, 0}, {0.05f, 0.012f, 0.5f});
        b.SetColor(kStripe).Box({0.22f, 0.001f, 0}, {0.06f, 0.013f, 0.051f});
        b.Box({-0.22f, 0.001f, 0}, {0.06f, 0.013f, 0.051f});
        d.rotor = b.Build("DroneRotor");
        b.SetColor(kHullDark).Box({0, 0, 0.08f}, {0.08f, 0.08f, 0.18f});
        b.SetColor({0.08f, 0.08f, 0.09f})
            .Place({0, 0, 0.2f}, {90, 0, 0})
            .Cylinder({0, 0, 0}, 0.022f, 0.16f, 8);
        d.gun = b.ResetPlacement().Build("DroneGun");
        // Running lights: red to the left, green to the right, as on aircraft.
        b.SetColor({1.0f, 0.1f, 0.1f}).Box({-kArm, 0.1f, kArm}, {0.05f, 0.03f, 0.05f});
        b.Box({-kArm, 0.1f, -kArm}, {0.05f, 0.03f, 0.05f});
        b.SetColor({0.1f, 1.0f, 0.3f}).Box({kArm, 0.1f, kArm}, {0.05f, 0.03f, 0.05f});
        b.Box({kArm, 0.1f, -kArm}, {0.05f, 0.03f, 0.05f});
        d.lights = b.Build("DroneLights");
        b.SetColor({1.0f, 0.2f, 0.1f}).Box({0, 0.02f, 0.255f}, {0.12f, 0.05f, 0.01f});
        d.eye = b.Build("DroneEye");
        return d;
    }();
    return m;
}

GameObject* Piece(World& w, GameObject* parent, const char* name, const MeshRef& mesh, bool glowing = false) {
    GameObject* o = w.CreateObject(name, parent);
    Material mat;
    mat.unlit = glowing;  // lights shine in the dark at their own colour
    o->AddComponent<MeshRenderer>(mesh, mat);
    return o;
}

ParticleSystem* Sparks(World& w, GameObject* parent) {
    GameObject* o = w.CreateObject("HitSparks", parent);
    o->transform().SetLocalEulerAngles({-90, 0, 0});
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->duration = 0.25f;
    p->rateOverTime = 0;
    p->bursts = {{0.0f, 16}};
    p->maxParticles = 32;
    p->shape = ParticleShape::Sphere;
    p->shapeRadius = 0.1f;
    p->startSpeed = {1.5f, 3.5f};
    p->startLifetime = {0.15f, 0.35f};
    p->startSize = {0.02f, 0.05f};
    p->startColor = {1.0f, 0.9f, 0.5f, 1};
    p->startColorAlt = {1.0f, 0.55f, 0.15f, 1};
    p->gravity = 1.2f;
    p->additive = true;
    p->velocityStretch = 0.03f;
    return p;
}

}  // namespace

GameObject* DroneTemplate::Build(World& w, const Vec3& position, float heading) {
    const DroneMeshes& m = Meshes();
    GameObject* root = w.CreateObject("Drone");
    root->tag = tags::kDrone;
    // On the zombies' layer: its own bullets, leaving from inside its hit volume, pass through it.
    root->layer = layers::kZombie;
    root->transform().SetPosition(position);
    root->transform().SetEulerAngles({0, heading, 0});

    GameObject* hover = w.CreateObject("HoverTarget", root);
    hover->transform().SetLocalPosition({0, kHoverHeight, 0});
    GameObject* body = w.CreateObject("DroneBody", root);
    body->transform().SetLocalPosition({0, kHoverHeight, 0});
    Piece(w, body, "Hull", m.hull);
    Piece(w, body, "RunningLights", m.lights, true);
    Piece(w, body, "Eye", m.eye, true);
    std::vector<Transform*> rotors;
    int n = 0;
    for (float x : {-kArm, kArm}) {
        for (float z : {-kArm, kArm}) {
            GameObject* r = Piece(w, body, ("Rotor" + std::to_string(++n)).c_str(), m.rotor);
            r->transform().SetLocalPosition({x, 0.1f, z});
            r->transform().SetLocalEulerAngles({0, 30.0f * static_cast<float>(n), 0});
            rotors.push_back(&r->transform());
        }
    }
    GameObject* gun = Piece(w, body, "Gun", m.gun);
    gun->transform().SetLocalPosition({0, -0.13f, 0.12f});

    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    rb->SetFreezeRotation(true);
    // The hit volume reaches from the ground to above the hover height, so the hero's level shots and
    // cars on the road both find it.
    auto* volume = root->AddComponent<CapsuleCollider>(0.32f, kHoverHeight + 0.45f, CapsuleCollider::Y,
                                                       Vec3(0, (kHoverHeight + 0.45f) * 0.5f, 0));
    volume->SetIsTrigger(true);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->speed = 1.6f;
    agent->acceleration = 4.0f;
    agent->angularSpeed = 180.0f;
    agent->radius = 0.3f;
    agent->height = kHoverHeight;
    agent->stoppingDistance = kKeepAway;
    auto* aud = root->AddComponent<AudioSource>();
    aud->clip = MapSounds::Game().Get("DroneHum");
    aud->loop = true;
    aud->playOnActivate = true;
    aud->volume = 0.35f;
    aud->spatial = true;

    auto* d = root->AddComponent<DroneControl>();
    d->wings = std::move(rotors);
    d->gun = &gun->transform();
    d->hoverTarget = &hover->transform();
    d->droneBody = &body->transform();
    d->wingSpeed = 1800.0f;  // a blur
    d->gunSpeed = 3.0f;
    d->ROF = 1.2f;  // one shot every 1.2 s: a running hero can dodge most
    d->shot = SoundSet::Game().Get("ShotSmall");
    d->hitPs = Sparks(w, body);
    return root;
}

}  // namespace dw
