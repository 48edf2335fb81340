// Models and parts of the map hazards, built from simple shapes.
#include "content/world/HazardKit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/Palette.h"
#include "content/audio/HazardSounds.h"
#include "content/mesh/MeshBuilder.h"
#include "content/world/MeteorShower.h"
#include "match/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "world/BlastLighter.h"
#include "world/Blender.h"
#include "world/Destructy.h"
#include "world/Meteor.h"
#include "world/TennisMachine.h"
#include "world/TrainSystem.h"

namespace dw {

namespace {

using P = Palette;

// Turns about y alone, so a prop built along its local +z stays upright: Heading(90) * (0, 0, 1)
// gives (1, 0, 0).
Quat Heading(float yaw) {
    return EulerToQuat({0.0f, yaw, 0.0f});
}

// Sets the local position and leaves rotation to the caller, so the offsets below are written in
// the parent's axes and follow its heading.
GameObject* Part(World& w, GameObject* parent, const char* name, const Vec3& localPos) {
    GameObject* o = w.CreateObject(name, parent);
    o->transform().SetLocalPosition(localPos);
    return o;
}

void Show(GameObject* o, const MeshRef& mesh, const Material& m = {}) {
    o->AddComponent<MeshRenderer>(mesh, m);
}

// The alpha of `c` sets how much shows through: the jug passes 0.35.
Material Glass(const Color& c) {
    Material m;
    m.color = c;
    m.transparent = true;
    return m;
}

// Emission copies the colour but takes alpha 1, so the alpha of `c` has no effect on the glow.
Material Glow(const Color& c) {
    Material m;
    m.color = c;
    m.emission = {c.r, c.g, c.b, 1.0f};
    return m;
}

// A soft round sprite `across` units wide: a filled disc (`ring` 0) or a ring of that relative width,
// white, for tinting.
Sprite Round(const char* name, int size, float ring, float across) {
    auto tex = std::make_shared<Texture>(name, size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The added 0.5 samples the pixel's centre, which keeps the disc symmetrical. In the
            // corners d passes 1 (up to about 1.41), and the clamp on the next line makes them
            // fully transparent.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;  // 0 centre .. 1 rim
            // The fade covers the outer eighth of the radius: alpha is 1 up to d = 0.875 and 0 at
            // d = 1, which is 4 pixels in a 64-pixel texture.
            float a = std::clamp((1.0f - d) * 8.0f, 0.0f, 1.0f);         // anti-aliased rim
            if (ring > 0.0f) {
                // With `ring` 0.3 the band starts at d = 0.7 and reaches full strength at 0.7375;
                // inside 0.7 the factor stays at 0.15. The division by `ring` keeps the inner edge
                // in proportion to the band, and the test above keeps 0 from reaching it.
                const float inner = 1.0f - ring;
                a *= std::clamp((d - inner) * 8.0f / ring, 0.0f, 1.0f) * 0.85f + 0.15f;  // faint inside
            }
            tex->SetPixel(x, y, {1, 1, 1, a});
        }
    }
    // The second argument is pixels per unit: 64 pixels over 1.8 units gives about 35.6.
    return Sprite::Whole(tex, static_cast<float>(size) / across);
}

// ---- railway ----------------------------------------------------------------------------

constexpr float kCarWidth = 1.3f, kCarHeight = 1.5f, kCarFloor = 0.28f;

// A locomotive (nose forward, +z) or a carriage; the car's front is at z = 0, it extends to -kCarLength.
MeshRef TrainCarMesh(bool loco, const Color& paint) {
    MeshBuilder b;
    // Half of the 0.3 gap is left at either end: the body is 5.7 long and runs from z = -0.15 to
    // -5.85, centred on -3. MakeTrain repeats these numbers for the collider, so change both
    // together.
    const float len = HazardKit::kCarLength - 0.3f;  // the gap is the coupling
    const float mid = -0.15f - len * 0.5f;
    b.SetColor(P::kTyre);
    for (const float z : {-0.15f - 0.9f, -0.15f - len + 0.9f}) {  // bogies
        b.Box({0, 0.16f, z}, {kCarWidth * 0.8f, 0.18f, 1.3f});
        // A cylinder stands along y, so a wheel is turned 90 degrees about z to put its axle
        // across the car. Without the reset, the boxes that follow would be turned as well.
        for (const float dz : {-0.4f, 0.4f})
            for (const float x : {-HazardKit::kGauge * 0.5f, HazardKit::kGauge * 0.5f})
                b.Place({x, 0.14f, z + dz}, {0, 0, 90})
                    .Cylinder({0, 0, 0}, 0.13f, 0.08f, 10)
                    .ResetPlacement();
    }
    b.SetColor(P::kMetal).Box({0, kCarFloor - 0.03f, mid}, {kCarWidth * 0.96f, 0.1f, len});
    // Reaches from z = -5.7 to -6.0, the point where the next car's own origin lies.
    b.SetColor(P::kMetal).Box({0, kCarFloor, -HazardKit::kCarLength + 0.15f},
                              {0.18f, 0.1f, 0.3f});  // coupling
    const float bodyH = kCarHeight - kCarFloor;
    if (loco) {
        // The locomotive's body is 0.6 shorter and set back 0.3, so it starts at z = -0.75; the
        // nose box fills the stretch from there to -0.15.
        b.SetColor(paint).RoundedBox({0, kCarFloor + bodyH * 0.5f, mid - 0.3f},
                                     {kCarWidth, bodyH, len - 0.6f}, 0.12f);
        // Sloped nose, cab windows and a yellow warning band.
        b.SetColor(paint).Box({0, kCarFloor + 0.35f, -0.45f}, {kCarWidth, 0.7f, 0.6f});
        b.SetColor(P::kGlass).Box({0, kCarFloor + bodyH * 0.72f, -0.75f}, {kCarWidth * 0.85f, 0.4f, 0.05f});
        b.SetColor(P::kCarYellow).Box({0, kCarFloor + 0.35f, -0.14f}, {kCarWidth * 1.01f, 0.22f, 0.04f});
        b.SetColor({1.0f, 0.95f, 0.7f}).Box({0, kCarFloor + 0.55f, -0.13f}, {0.25f, 0.12f, 0.04f});  // lamp
    } else {
        b.SetColor(paint).RoundedBox({0, kCarFloor + bodyH * 0.5f, mid}, {kCarWidth, bodyH, len}, 0.12f);
    }
    // A row of windows down each side and a pale stripe under them.
    const float from = loco ? -1.9f : -0.8f, to = -len + 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        // The strips and panes are 0.02 thick and centred 0.005 outside the body's side, so their
        // outer faces stand 0.015 proud and do not share a plane with the paint.
        const float x = side * (kCarWidth * 0.5f + 0.005f);
        b.SetColor(P::kCream).Box({x, kCarFloor + 0.45f, (from + to) * 0.5f},
                                  {0.02f, 0.1f, from - to + 0.4f});
        // Steps backwards, as the car extends towards -z, and stops 0.5 short of the body length.
        // A carriage gets 7 windows (-0.8 to -5.0), a locomotive 5 (-1.9 to -4.7), because its
        // first ones would fall on the nose and cab.
        for (float z = from; z > to; z -= 0.7f)
            b.SetColor(P::kGlass).Box({x, kCarFloor + 0.8f, z}, {0.02f, 0.34f, 0.45f});
    }
    b.SetColor(P::kRoof).Box({0, kCarHeight + 0.02f, mid}, {kCarWidth * 0.8f, 0.06f, len * 0.9f});
    return b.Build(loco ? "TrainLoco" : "TrainCar");
}

// The root carries the body and the Destructy settings, while the cars are children with a mesh
// and a collider, so moving the root moves the whole train. The root's origin is the front of the
// locomotive.
GameObject* MakeTrain(World& w, int index, int cars, float speed) {
    static const Color kPaints[] = {P::kCarRed, P::kCarBlue, P::kTeal};
    // Paints repeat after three trains: index 3 is red again. The index must not be negative.
    const Color paint = kPaints[index % 3];
    GameObject* t = w.CreateObject("Train" + std::to_string(index));
    t->tag = tags::kCar;
    auto* rb = t->AddComponent<Rigidbody>();
    // Kinematic and without gravity: the train goes where it is driven, and is not pushed aside by
    // what it hits or pulled down through the track, which has no collider.
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    auto* d = t->AddComponent<Destructy>();
    d->IsTrain = true;
    d->speed = speed;
    for (int c = 0; c < cars; ++c) {
        GameObject* car = Part(w, t, c == 0 ? "Locomotive" : "Carriage", {0, 0, -HazardKit::kCarLength * c});
        car->tag = tags::kCar;  // contacts name the collider's object: each car is deadly
        // Built anew for each car instead of being shared, since both the shape and the paint
        // vary.
        Show(car, TrainCarMesh(c == 0, paint));
        const float len = HazardKit::kCarLength - 0.3f;
        // Spans y = 0.1 to 1.5, so its underside is clear of the ground, and takes the body's 5.7
        // length, leaving the coupling gap open.
        car->AddComponent<BoxCollider>(Vec3(kCarWidth, kCarHeight - 0.1f, len),
                                       Vec3(0, 0.1f + (kCarHeight - 0.1f) * 0.5f, -0.15f - len * 0.5f));
    }
    return t;
}

// Rails, sleepers and ballast from local z `from` to `to` on the line's own axis.
MeshRef TrackMesh(float from, float to) {
    // The layers are stacked by height: ballast up to 0.04, sleepers from 0.04 to 0.07, rails from
    // 0.065 to 0.115, sunk slightly into the sleepers. This is a mesh without a collider, so the
    // ground below must carry whoever walks here.
    MeshBuilder b;
    const float len = to - from, mid = (from + to) * 0.5f;
    b.SetColor({0.45f, 0.42f, 0.4f}).Box({0, 0.02f, mid}, {HazardKit::kTrackWidth, 0.04f, len});
    b.SetColor(P::kWood);
    // The first sleeper lies 0.2 in from the end and the rest follow at 0.5; the rails are single
    // boxes over the whole length.
    for (float z = from + 0.2f; z < to; z += 0.5f)
        b.Box({0, 0.055f, z}, {HazardKit::kGauge + 0.45f, 0.03f, 0.16f});
    b.SetColor({0.62f, 0.62f, 0.66f});
    for (const float x : {-HazardKit::kGauge * 0.5f, HazardKit::kGauge * 0.5f})
        b.Box({x, 0.09f, mid}, {0.05f, 0.05f, len});
    return b.Build("Track");
}

// A tunnel shell from local z `mouth` running `depth` away (`dir` +1 or -1), open at the mouth,
// closed at the back; solid and a navigation obstacle.
void Tunnel(World& w, GameObject* line, const char* name, float mouth, float depth, float dir) {
    // The holder stays at the line's origin, so the mesh and the walls below can both use the
    // line's own coordinates.
    GameObject* t = Part(w, line, name, {0, 0, 0});
    t->AddComponent<NavMeshModifier>(NavArea::Obstacle);
    const float wall = 0.4f, halfW = HazardKit::kTunnelWidth * 0.5f, h = HazardKit::kTunnelHeight;
    // `dir` decides which way the shell grows. The near tunnel (mouth 0, depth 19, dir -1) has its
    // middle at -9.5 and its back wall centred on -19.2, so the full 19 units stay free inside.
    const float mid = mouth + dir * depth * 0.5f, back = mouth + dir * (depth + wall * 0.5f);
    struct Block {
        Vec3 centre, size;
    };
    // Two sides, the roof and the back. The roof and back are wider by both wall thicknesses and
    // the back is taller by one, which closes the corners. There is no floor.
    const Block blocks[] = {
        {{-halfW - wall * 0.5f, h * 0.5f, mid}, {wall, h, depth}},
        {{halfW + wall * 0.5f, h * 0.5f, mid}, {wall, h, depth}},
        {{0, h + wall * 0.5f, mid}, {HazardKit::kTunnelWidth + 2 * wall, wall, depth}},
        {{0, (h + wall) * 0.5f, back}, {HazardKit::kTunnelWidth + 2 * wall, h + wall, wall}},
    };
    MeshBuilder b;
    b.SetColor({0.6f, 0.58f, 0.55f});
    // One list feeds both the mesh and the colliders, so what is seen is what is solid. The portal
    // frame and the dark slab added later are for show and get no collider.
    for (const Block& k : blocks) {
        b.Box(k.centre, k.size);
        GameObject* o = Part(w, t, "TunnelWall", k.centre);
        o->AddComponent<BoxCollider>(k.size);
    }
    // The portal: a heavier frame round the mouth; the back wall is dark inside.
    b.SetColor({0.5f, 0.47f, 0.44f});
    // The frame is 0.3 thick and starts at the mouth, going inwards, so it does not reach into the
    // open stretch. Its posts begin at x = 1.2 either side and leave the full 2.4 opening.
    const float face = mouth + dir * 0.15f;
    b.Box({-halfW - wall, h * 0.5f + 0.15f, face}, {wall * 2.0f, h + 0.3f, 0.3f});
    b.Box({halfW + wall, h * 0.5f + 0.15f, face}, {wall * 2.0f, h + 0.3f, 0.3f});
    b.Box({0, h + wall, face}, {HazardKit::kTunnelWidth + 4 * wall, wall * 1.5f, 0.3f});
    // The wall's inner face is 0.2 from `back`; at 0.21 this 0.02 slab rests against it on the
    // side towards the mouth.
    b.SetColor({0.06f, 0.06f, 0.07f})
        .Box({0, (h + wall) * 0.5f, back - dir * 0.21f}, {HazardKit::kTunnelWidth, h, 0.02f});
    Show(t, b.Build(name));
}

// ---- meteor -----------------------------------------------------------------------------

MeshRef RockMesh() {
    // Built on the first call and shared by all meteors. The three lumps stand out by up to about
    // 0.14 beyond the main sphere, whose radius the collider uses, so the rock looks slightly
    // bigger than it hits.
    static const MeshRef mesh = [] {
        MeshBuilder b;
        b.SetColor({0.35f, 0.22f, 0.16f}).Sphere({0, 0, 0}, HazardKit::kMeteorRadius, 10, 7);
        b.SetColor({0.3f, 0.2f, 0.15f});
        b.Sphere({0.2f, 0.15f, 0.1f}, 0.3f, 8, 5).Sphere({-0.18f, -0.1f, 0.15f}, 0.28f, 8, 5);
        b.Sphere({0.05f, -0.2f, -0.2f}, 0.3f, 8, 5);
        return b.Build("MeteorRock");
    }();
    return mesh;
}

// ---- tennis-ball launcher --------------------------------------------------------------

constexpr float kLauncherPitch = -12.0f;  // the barrel points up by 12 degrees
// Used for both the drawn barrel and the muzzle's position; keeping one value makes the balls
// appear in line with the barrel.
const Vec3 kBarrelBase{0, 0.62f, 0.15f};
constexpr float kBarrelLength = 0.55f;

MeshRef LauncherMesh() {
    static const MeshRef mesh = [] {
        MeshBuilder b;
        b.SetColor(P::kTyre);
        for (const float x : {-0.25f, 0.25f})
            for (const float z : {-0.25f, 0.25f}) b.Box({x, 0.15f, z}, {0.05f, 0.3f, 0.05f});
        b.SetColor(P::kShirtBlue).RoundedBox({0, 0.42f, 0}, {0.6f, 0.26f, 0.66f}, 0.05f);
        // A cylinder stands along y: 90 degrees about x would lay it along +z, and 78 leaves it
        // pointing 12 degrees up. Its centre is moved half a length along its own axis so that one
        // end sits on kBarrelBase.
        b.SetColor(P::kMetal).Place(kBarrelBase, {90.0f + kLauncherPitch, 0, 0});
        b.Cylinder({0, kBarrelLength * 0.5f, 0}, 0.08f, kBarrelLength, 12).ResetPlacement();
        // The hopper, full of balls.
        b.SetColor({0.8f, 0.82f, 0.85f}).Box({0, 0.62f, -0.16f}, {0.44f, 0.14f, 0.3f});
        b.SetColor({0.85f, 0.95f, 0.2f});
        // Two rows of three: the remainder picks the column and the quotient the row, so ball 4
        // lies at x = 0, z = -0.1.
        for (int i = 0; i < 6; ++i)
            b.Sphere({-0.14f + 0.14f * (i % 3), 0.72f, -0.22f + 0.12f * (i / 3)}, 0.065f, 8, 5);
        return b.Build("TennisLauncher");
    }();
    return mesh;
}

// ---- blender ----------------------------------------------------------------------------

constexpr float kBaseSize = 4.6f, kBaseHeight = 1.6f, kJugRadius = 1.8f, kJugHeight = 4.0f;

MeshRef BlenderBaseMesh() {
    // The front is the local +z side, where the panel, button and bulb go. The jug's parts are
    // placed from the top of this base, 1.6 up.
    static const MeshRef mesh = [] {
        MeshBuilder b;
        b.SetColor({0.92f, 0.92f, 0.94f})
            .RoundedBox({0, kBaseHeight * 0.5f, 0}, {kBaseSize, kBaseHeight, kBaseSize}, 0.3f);
        b.SetColor(P::kMetal).Box({0, kBaseHeight * 0.5f, kBaseSize * 0.5f + 0.01f},
                                  {3.2f, 0.9f, 0.04f});                                          // panel
        b.SetColor(P::kTyre).Cylinder({0, kBaseHeight + 0.1f, 0}, kJugRadius + 0.1f, 0.2f, 16);  // collar
        return b.Build("BlenderBase");
    }();
    return mesh;
}

MeshRef JugMesh() {
    static const MeshRef mesh = [] {
        // The profile runs from the axis out to 1.6 and up to 1.8, so the jug has a bottom, widens
        // upwards and is open on top. It is white so that the tint comes from the glass material,
        // and starts at 0.2, level with the top of the solid floor.
        MeshBuilder b;
        b.SetColor({1, 1, 1, 1})
            .Lathe({0, 0.2f, 0}, {{0, 0}, {kJugRadius - 0.2f, 0}, {kJugRadius, kJugHeight}}, 20);
        return b.Build("BlenderJug");
    }();
    return mesh;
}

MeshRef JugRimMesh() {
    static const MeshRef mesh = [] {
        // Kept apart from the jug because it is opaque while the glass is transparent. The profile
        // repeats its first point to close the ring, which runs from y = 4.1 to 4.25 and hides the
        // glass's edge at 4.2.
        MeshBuilder b;
        const float in = kJugRadius - 0.08f, out = kJugRadius + 0.08f, y = kJugHeight + 0.1f;
        b.SetColor(P::kTyre).Lathe({0, 0, 0}, {{in, y}, {out, y}, {out, y + 0.15f}, {in, y + 0.15f}, {in, y}},
                                   20);
        // The handle, on the jug's local +z: turned by its resting heading of 270 degrees, the
        // blender's left side as seen from the front.
        b.SetColor(P::kTyre).Box({0, 2.4f, kJugRadius + 0.35f}, {0.35f, 2.6f, 0.25f});
        b.Box({0, 3.6f, kJugRadius + 0.15f}, {0.35f, 0.25f, 0.5f})
            .Box({0, 1.2f, kJugRadius + 0.05f}, {0.35f, 0.25f, 0.4f});
        return b.Build("BlenderJugRim");
    }();
    return mesh;
}

MeshRef BladeMesh() {
    static const MeshRef mesh = [] {
        // Two crossed bars on a hub, 0.1 apart in height so they do not cut through each other.
        // They reach 1.2 from the axis, inside the jug's bottom radius of 1.6; mind both this and
        // the floor when changing length or tilt.
        MeshBuilder b;
        b.SetColor({0.8f, 0.82f, 0.86f});
        b.Cylinder({0, 0, 0}, 0.15f, 0.3f, 10);
        b.Place({0, 0.05f, 0}, {0, 0, 12}).Box({0, 0, 0}, {2.4f, 0.04f, 0.3f}).ResetPlacement();
        b.Place({0, -0.05f, 0}, {0, 90, -12}).Box({0, 0, 0}, {2.4f, 0.04f, 0.3f}).ResetPlacement();
        return b.Build("BlenderBlade");
    }();
    return mesh;
}

ParticleSystem* Juice(World& w, GameObject* parent, const char* name, const Vec3& at, const Color& c) {
    GameObject* o = Part(w, parent, name, at);
    o->transform().SetLocalEulerAngles({-90, 0, 0});  // up
    auto* p = o->AddComponent<ParticleSystem>();
    p->looping = true;
    p->maxParticles = 120;
    // At 60 a second and at most 1.1 s of life about 66 particles are alive at once, so the cap of
    // 120 does not cut the stream.
    p->rateOverTime = 60.0f;
    p->startLifetime = {0.6f, 1.1f};
    p->startSpeed = {2.5f, 5.0f};
    p->startSize = {0.12f, 0.3f};
    p->startColor = c;
    p->startColorAlt = {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
    p->gravity = 0.8f;
    p->coneAngle = 35.0f;
    p->shapeRadius = 1.0f;
    p->SetEmission(false);  // the motor switches it on
    return p;
}

}  // namespace

// The track, tunnels and end trigger are children of the line and use its local z as distance
// along the track. The trains are objects of their own, placed in world space, so moving the
// returned root later would leave them behind.
HazardKit::RailwayParts HazardKit::Railway(World& w, const Vec3& start, float yaw, float length, int trains,
                                           float speed) {
    RailwayParts parts;
    GameObject* line = w.CreateObject("Railway");
    line->transform().SetPositionAndRotation(start, Heading(yaw));
    parts.root = line;
    const int count = std::max(1, trains);
    const float deep = kTunnelDepth;
    // The track runs on under both tunnels: for a length of 80, from -19 to 99.
    Show(line, TrackMesh(-deep, length + deep));
    Tunnel(w, line, "TunnelIn", 0.0f, deep, -1.0f);
    Tunnel(w, line, "TunnelOut", length, deep, 1.0f);

    // The end of the line: a trigger deep in the far tunnel, reached when a whole train is inside.
    GameObject* end = Part(w, line, "LineEnd", {0, 1.0f, length + deep - 0.6f});
    end->tag = tags::kRespawn;
    // Reaches from 18.15 to 18.65 beyond the far mouth. When the nose of a three-car train touches
    // it, the last coupling is about 0.3 inside the tunnel, so the train is out of sight before it
    // can be switched off. Longer trains need a deeper tunnel.
    end->AddComponent<BoxCollider>(Vec3(kTunnelWidth, 2.0f, 0.5f))->SetIsTrigger(true);
    parts.end = end;

    auto* horn = line->AddComponent<AudioSource>();
    horn->clip = HazardSounds::Game().Get("TrainHorn");
    horn->spatial = true;
    auto* sys = line->AddComponent<TrainSystem>();
    for (int i = 0; i < count; ++i) {
        // Trains alternate between 2 and 3 cars: index 0 has 2, index 1 has 3, index 2 has 2
        // again. Three cars are 18 long, which the 19 deep tunnel hides while they wait.
        GameObject* t = MakeTrain(w, i, 2 + i % 2, speed);
        // Waiting at the start, its nose at the tunnel's mouth.
        t->transform().SetPositionAndRotation(start, Heading(yaw));
        t->SetActive(false);
        // Both lists are filled in the same order, so an index means the same train in either.
        sys->train.push_back(&t->transform());
        parts.trains.push_back(t);
    }
    return parts;
}

GameObject* HazardKit::Meteor(World& w, const Vec3& landing, float yaw) {
    static const Sprite marker = Round("MeteorMarker", 64, 0.3f, 1.8f);
    GameObject* root = w.CreateObject("Meteor");
    // Switched off before its parts are added, so the fall does not begin while the meteor is
    // being built.
    root->SetActive(false);
    // The marker lies flat: the sprite's face (its -z) turned up.
    root->transform().SetPositionAndRotation(landing + Vec3(0, 0.03f, 0),
                                             Heading(yaw) * EulerToQuat({90, 0, 0}));
    auto* sr = root->AddComponent<SpriteRenderer>();
    sr->sprite = marker;
    sr->color = {1.0f, 0.35f, 0.1f, 0.0f};

    // A child of the marker, so moving the root moves the whole fall. It is placed in world space
    // after the root has its position, which keeps the root's 90 degree tilt out of the sums
    // below.
    GameObject* rock = w.CreateObject("Rock", root);
    rock->tag = tags::kMeteor;
    // It comes in along `yaw`, 60 degrees above the horizon; its forward axis points back up its path.
    const float up = 60.0f * kDegToRad;
    const Vec3 along = Heading(yaw) * kForward;
    // Points from the landing spot back up the path. For yaw 0 it is (0, 0.87, -0.5), so over a
    // path of 8 the rock starts about 6.9 higher and 4 behind the spot and flies towards +z.
    const Vec3 back = glm::normalize(-along * std::cos(up) + Vec3(0, std::sin(up), 0));
    rock->transform().SetPositionAndRotation(landing + Vec3(0, kMeteorRadius, 0) + back * kMeteorPath,
                                             LookRotation(back));
    Show(rock, RockMesh(), Glow({0.9f, 0.35f, 0.1f}));
    // Replaces the emission that Glow has just copied from the colour with a dimmer one; the base
    // colour stays.
    rock->GetComponent<MeshRenderer>()->material.emission = {0.5f, 0.15f, 0.02f, 1.0f};
    auto* rb = rock->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    rock->AddComponent<SphereCollider>(kMeteorRadius);
    auto* glow = rock->AddComponent<Light>();
    glow->color = {1.0f, 0.55f, 0.2f, 1.0f};
    glow->intensity = 2.5f;
    glow->range = 3.0f;

    // A trail of fire and smoke left behind along its path.
    GameObject* trail = w.CreateObject("Trail", rock);
    // Needs no rotation of its own: particles leave along local +z, and the rock's forward axis
    // already points back up the path.
    auto* p = trail->AddComponent<ParticleSystem>();
    p->looping = true;
    p->maxParticles = 90;
    p->rateOverTime = 45.0f;
    p->startLifetime = {0.3f, 0.7f};
    p->startSpeed = {0.5f, 1.5f};
    p->startSize = {0.3f, 0.6f};
    p->startColor = {1.0f, 0.6f, 0.15f, 0.9f};
    p->startColorAlt = {0.5f, 0.45f, 0.4f, 0.6f};
    p->sizeOverLifeEnd = 1.8f;
    p->coneAngle = 15.0f;
    p->shapeRadius = 0.3f;

    // The dw:: is needed: inside this class the plain name finds the function HazardKit::Meteor,
    // not the component. The same goes for MeteorShower and Blender below.
    auto* m = root->AddComponent<dw::Meteor>();
    // The same red, green and blue as the starting colour, whose alpha is 0, so the fade changes
    // nothing but opacity.
    m->activeColor = {1.0f, 0.35f, 0.1f, 0.85f};
    return root;
}

GameObject* HazardKit::MeteorShower(World& w, const Vec3& centre, const Vec2& halfSize, int count,
                                    float interval) {
    GameObject* root = w.CreateObject("MeteorShower");
    root->transform().SetPosition(centre);
    auto* shower = root->AddComponent<dw::MeteorShower>();
    shower->centre = centre;
    shower->halfSize = halfSize;
    shower->interval = interval;
    // A count of 0 or less still gives one meteor. They are separate objects, not children of the
    // shower, and the centre and yaw given here are just starting values, as each fall gets its
    // own point and direction.
    for (int i = 0; i < std::max(1, count); ++i) shower->meteors.push_back(Meteor(w, centre, 0.0f));
    return root;
}

GameObject* HazardKit::TennisLauncher(World& w, const Vec3& base, float yaw, int balls) {
    static const MeshRef ballMesh = [] {
        MeshBuilder b;
        b.SetColor({0.85f, 0.95f, 0.2f}).Sphere({0, 0, 0}, kBallRadius, 10, 6);
        return b.Build("TennisBall");
    }();
    GameObject* root = w.CreateObject("TennisLauncher");
    root->transform().SetPositionAndRotation(base, Heading(yaw));
    Show(root, LauncherMesh());
    // Covers the legs and body up to y = 0.58. The barrel starts above that, at 0.62, so a ball
    // leaving the muzzle does not begin inside the launcher's own collider.
    root->AddComponent<BoxCollider>(Vec3(0.64f, 0.58f, 0.7f), Vec3(0, 0.29f, 0));
    root->AddComponent<NavMeshModifier>(NavArea::Obstacle);
    auto* pop = root->AddComponent<AudioSource>();
    pop->clip = HazardSounds::Game().Get("BallPop");
    pop->spatial = true;
    // The muzzle, a ball's width beyond the barrel's end.
    const Quat pitch = EulerToQuat({kLauncherPitch, 0, 0});
    // The offset is turned by the barrel's pitch: 0.55 + 0.12 = 0.67 along the barrel puts the
    // muzzle at about y = 0.76, z = 0.81. The muzzle takes the same rotation, so its forward axis
    // is the line of fire.
    GameObject* muzzle =
        Part(w, root, "Muzzle", kBarrelBase + pitch * Vec3(0, 0, kBarrelLength + 2.0f * kBallRadius));
    muzzle->transform().SetLocalRotation(pitch);
    auto* machine = root->AddComponent<TennisMachine>();
    machine->Spawn = &muzzle->transform();
    // The balls are objects of their own, not children, so turning the launcher does not drag
    // along those in flight. A count of 0 or less still gives one.
    for (int i = 0; i < std::max(1, balls); ++i) {
        GameObject* ball = w.CreateObject("TennisBall");
        ball->SetActive(false);
        ball->transform().SetPosition(muzzle->transform().Position());
        Show(ball, ballMesh);
        auto* rb = ball->AddComponent<Rigidbody>();
        // The shot's speed depends on this mass, so a change to kBallMass changes how far the
        // balls fly.
        rb->SetMass(kBallMass);
        rb->SetDrag(0.05f);
        ball->AddComponent<SphereCollider>(kBallRadius);
        machine->ball.push_back(rb);
    }
    return root;
}

GameObject* HazardKit::Blender(World& w, const Vec3& base, float yaw, int coins) {
    static const Sprite lamp = Round("BlenderLamp", 32, 0.0f, 0.6f);
    GameObject* root = w.CreateObject("Blender");
    root->transform().SetPositionAndRotation(base, Heading(yaw));
    root->AddComponent<NavMeshModifier>(NavArea::Obstacle);
    Show(root, BlenderBaseMesh());
    root->AddComponent<BoxCollider>(Vec3(kBaseSize, kBaseHeight, kBaseSize), Vec3(0, kBaseHeight * 0.5f, 0));

    // The jug walls stand still while the glass shakes: a ring of solid panels and a floor.
    GameObject* walls = Part(w, root, "JugWalls", {0, kBaseHeight, 0});
    constexpr int kPanels = 10;
    // The side of a ten-sided ring around radius 1.8, plus 0.1: 3.6 * tan(18°) + 0.1 is about
    // 1.27. The panels stand at 1.7, where about 1.1 would do, so neighbours overlap and coins
    // cannot slip out at the corners.
    const float panel = 2.0f * kJugRadius * std::tan(3.14159265f / kPanels) + 0.1f;
    for (int i = 0; i < kPanels; ++i) {
        const float a = 360.0f * static_cast<float>(i) / kPanels;
        GameObject* o =
            Part(w, walls, "JugPanel",
                 Vec3(0, 0.2f + kJugHeight * 0.5f, 0) + Heading(a) * Vec3(0, 0, kJugRadius - 0.1f));
        // Turned by the same angle as its position, so the thin side faces the jug's axis. The
        // panels span 0.2 to 4.2 above the base, the same as the glass.
        o->transform().SetLocalRotation(Heading(a));
        o->AddComponent<BoxCollider>(Vec3(panel, kJugHeight, 0.12f));
    }
    Part(w, walls, "JugFloor", {0, 0.1f, 0})
        ->AddComponent<BoxCollider>(Vec3(2.0f * kJugRadius, 0.2f, 2.0f * kJugRadius));

    // Holds just the glass and, as its child, the rim with the handle, so these shake together
    // while the solid walls, which are not under it, stay still.
    GameObject* jug = Part(w, root, "Jug", {0, kBaseHeight, 0});
    jug->transform().SetLocalEulerAngles({0, Blender::kJugYaw, 0});
    Show(jug, JugMesh(), Glass({0.75f, 0.88f, 0.95f, 0.35f}));
    Show(Part(w, jug, "JugRim", {0, 0, 0}), JugRimMesh());

    GameObject* blade = Part(w, root, "Blade", {0, kBaseHeight + 0.55f, 0});
    Show(blade, BladeMesh());

    // The button on the front panel: a solid that only ray casts meet (nothing bumps into it and
    // its tag kills nothing), tagged "Car" as the blender looks for.
    for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(layers::kSwitch, l);
    // Its origin is not its middle: the cylinder and collider run from 1.2 behind it to 0.4 in
    // front. The long hidden part stays sunk in the base as the button moves along z.
    GameObject* button = Part(w, root, "Button", {-0.8f, kBaseHeight * 0.5f, Blender::kReleasedZ});
    button->tag = tags::kCar;
    // The rule set above holds for the whole layer, so anything else put on kSwitch stops
    // colliding too.
    button->layer = layers::kSwitch;
    {
        MeshBuilder b;
        b.SetColor({0.9f, 0.15f, 0.12f}).Place({0, 0, -0.4f}, {90, 0, 0}).Cylinder({0, 0, 0}, 0.4f, 1.6f, 16);
        Show(button, b.Build("BlenderButton"));
    }
    button->AddComponent<BoxCollider>(Vec3(0.8f, 0.8f, 1.6f), Vec3(0, 0, -0.4f));

    // At z = 2.35 it lies just in front of the metal panel, whose face is at 2.33; any further
    // back and the panel would hide it.
    GameObject* bulb = Part(w, root, "Bulb", {1.0f, kBaseHeight * 0.5f, kBaseSize * 0.5f + 0.05f});
    bulb->transform().SetLocalRotation(Heading(180.0f));  // the sprite's face towards the front
    auto* sr = bulb->AddComponent<SpriteRenderer>();
    sr->sprite = lamp;
    sr->color = {1, 0, 0, 1};

    Juice(w, root, "Splash", {0, kBaseHeight + kJugHeight, 0}, {0.85f, 0.2f, 0.25f, 0.9f});
    // Starts low in the jug and takes half the usual speed or less, while the splash rises from
    // near the top.
    Juice(w, root, "Froth", {0, kBaseHeight + 1.0f, 0}, {0.95f, 0.9f, 0.85f, 0.7f})->startSpeed = {1.0f,
                                                                                                   2.5f};

    auto* motor = root->AddComponent<AudioSource>();
    motor->clip = HazardSounds::Game().Get("BlenderMotor");
    motor->loop = true;
    motor->playOnActivate = true;
    // The loop plays from activation but silently, so raising the volume is enough to make the
    // motor heard.
    motor->volume = 0.0f;
    motor->spatial = true;

    auto* b = root->AddComponent<dw::Blender>();
    b->blade = &blade->transform();
    b->jug = &jug->transform();
    b->button = &button->transform();
    b->bulb = sr;
    b->force = 60.0f;  // newtons: enough to toss a coin out of the jug

    static const MeshRef coinMesh = [] {
        MeshBuilder m;
        m.SetColor(P::kCarYellow).Cylinder({0, 0, 0}, 0.3f, 0.08f, 14);
        return m.Build("BlenderCoin");
    }();
    for (int i = 0; i < coins; ++i) {
        // Steps of 137.5 degrees spread the coins round the jug without lining up: 0, 137.5, 275,
        // then 52.5. Each starts 0.25 higher than the last, more than its 0.08 thickness, so none
        // overlap at the start. With 0 or fewer coins the loop does nothing.
        const float a = 137.5f * static_cast<float>(i);
        GameObject* c = w.CreateObject("JugCoin");
        c->tag = tags::kCoin;
        // Coins are not children of the blender, so that they can be thrown clear of it;
        // TransformPoint therefore turns the jug position into a world one. At 0.9 from the axis
        // they fit inside the panels.
        c->transform().SetPosition(root->transform().TransformPoint(
            Vec3(0, kBaseHeight + 0.9f + 0.25f * static_cast<float>(i), 0) + Heading(a) * Vec3(0, 0, 0.9f)));
        Show(c, coinMesh, Glow({0.6f, 0.45f, 0.05f}));
        c->AddComponent<Rigidbody>()->SetMass(0.3f);
        c->AddComponent<BoxCollider>(Vec3(0.55f, 0.08f, 0.55f));
    }
    return root;
}

GameObject* HazardKit::BlastLight(World& w, const Vec3& at, const Color& color, float range) {
    GameObject* o = w.CreateObject("BlastLight");
    o->SetActive(false);
    o->transform().SetPosition(at);
    auto* l = o->AddComponent<Light>();
    l->color = color;
    l->range = range;
    // Dark until BlastLighter raises it, so switching the object on gives no light before the
    // flash.
    l->intensity = 0.0f;
    o->AddComponent<BlastLighter>();
    return o;
}

}  // namespace dw
