// Designer values per zombie kind, and the template that builds a pooled zombie: body, skeleton,
// colliders, agent, animator, effects and props.
#include "content/enemies/ZombieKinds.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "content/mesh/MeshBuilder.h"
#include "content/rig/HumanoidAnimations.h"
#include "content/rig/HumanoidRig.h"
#include "content/rig/RagdollBodies.h"
#include "content/rig/SkinFollower.h"
#include "content/tex/TextureFactory.h"
#include "enemies/RagZomControl.h"
#include "match/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace dw {

namespace {

using P = ZombieProp;

// clang-format off
// The kinds. Runners are fast and frail, the giant slow and tough; shooters (popo, sheriff) stop
// short of the hero and fire; the punk carries dynamite; builder and giant keep their skeleton live.
//  name       hp   speed height width  skin                    shirt                   pants                   prop           shoot  bomb   giant  handy  radius keepAway
constexpr std::array<ZombieKind, ZombieKinds::kCount> kKinds = {{
    {"runner",   50, 3.30f, 0.38f, 0.90f, {0.62f, 0.78f, 0.52f}, {0.95f, 0.45f, 0.15f}, {0.20f, 0.22f, 0.30f}, P::Headband,   false, false, false, false, 1.5f, 0.0f},
    {"popo",    110, 1.50f, 0.41f, 1.05f, {0.60f, 0.75f, 0.55f}, {0.16f, 0.24f, 0.55f}, {0.10f, 0.12f, 0.25f}, P::PoliceCap,  true,  false, false, false, 1.5f, 2.2f},
    {"builder", 150, 1.30f, 0.42f, 1.15f, {0.66f, 0.74f, 0.50f}, {1.00f, 0.50f, 0.10f}, {0.25f, 0.35f, 0.60f}, P::HardHat,    false, false, false, true,  1.5f, 0.0f},
    {"simple",   80, 1.50f, 0.40f, 1.00f, {0.58f, 0.76f, 0.50f}, {0.55f, 0.70f, 0.85f}, {0.35f, 0.30f, 0.25f}, P::None,       false, false, false, false, 1.5f, 0.0f},
    {"punk",     70, 2.20f, 0.40f, 0.95f, {0.64f, 0.80f, 0.55f}, {0.12f, 0.12f, 0.14f}, {0.55f, 0.10f, 0.15f}, P::Mohawk,     false, true,  false, false, 1.5f, 0.0f},
    {"giant",   600, 1.00f, 0.55f, 1.60f, {0.50f, 0.66f, 0.44f}, {0.45f, 0.35f, 0.25f}, {0.25f, 0.22f, 0.20f}, P::None,       false, false, true,  true,  2.5f, 0.0f},
    {"citizen",  80, 1.40f, 0.39f, 1.00f, {0.62f, 0.74f, 0.56f}, {0.92f, 0.92f, 0.88f}, {0.20f, 0.20f, 0.22f}, P::Tie,        false, false, false, false, 1.5f, 0.0f},
    {"emo",      90, 1.70f, 0.38f, 0.90f, {0.78f, 0.82f, 0.74f}, {0.10f, 0.10f, 0.12f}, {0.15f, 0.12f, 0.20f}, P::Fringe,     false, false, false, false, 1.5f, 0.0f},
    {"beard",    90, 1.50f, 0.40f, 1.10f, {0.60f, 0.72f, 0.48f}, {0.70f, 0.15f, 0.15f}, {0.22f, 0.30f, 0.45f}, P::Beard,      false, false, false, false, 1.5f, 0.0f},
    {"nerd",     70, 1.60f, 0.37f, 0.90f, {0.66f, 0.80f, 0.58f}, {0.40f, 0.75f, 0.45f}, {0.55f, 0.45f, 0.30f}, P::Glasses,    false, false, false, false, 1.5f, 0.0f},
    {"cool",    100, 2.00f, 0.41f, 1.00f, {0.60f, 0.74f, 0.52f}, {0.95f, 0.80f, 0.20f}, {0.15f, 0.25f, 0.55f}, P::Sunglasses, false, false, false, false, 1.5f, 0.0f},
    {"sheriff", 160, 1.40f, 0.42f, 1.10f, {0.62f, 0.74f, 0.50f}, {0.75f, 0.58f, 0.35f}, {0.30f, 0.22f, 0.15f}, P::SheriffHat, true,  false, false, false, 1.5f, 2.2f},
}};
// clang-format on

constexpr Color kDark{0.08f, 0.08f, 0.09f};
constexpr Color kGunMetal{0.20f, 0.21f, 0.24f};
// Used for both the police cap's badge and the sheriff's star.
constexpr Color kGold{0.98f, 0.80f, 0.20f};

// Ragdoll bodies: bone, parent bone with a body, joint (hinge for elbows and knees), mass in kg.
struct BoneBody {
    const char* bone;
    // Null for the hips alone, the root of the chain, which gets a body but no joint.
    const char* parent;
    // Also makes the collider a capsule instead of a box.
    bool hinge;
    float mass;
};
// Parents have to come before their children, because the joint looks up the parent's Rigidbody as
// soon as the child is handled and would find none otherwise. The masses add up to 6.4. A bone
// that is not listed gets no body and simply moves with its parent.
constexpr BoneBody kBodies[] = {
    {"Hips", nullptr, false, 1.2f},      {"Spine", "Hips", false, 0.8f},
    {"Chest", "Spine", false, 1.0f},     {"Head", "Chest", false, 0.5f},
    {"UpperArmL", "Chest", false, 0.3f}, {"LowerArmL", "UpperArmL", true, 0.25f},
    {"UpperArmR", "Chest", false, 0.3f}, {"LowerArmR", "UpperArmR", true, 0.25f},
    {"UpperLegL", "Hips", false, 0.5f},  {"LowerLegL", "UpperLegL", true, 0.4f},
    {"UpperLegR", "Hips", false, 0.5f},  {"LowerLegR", "UpperLegR", true, 0.4f},
};

// The texture is the one BuildBody puts on the rig's segments, so a prop differs from the skin by
// its colour alone.
Material BodyMaterial(const Color& c) {
    Material m;
    m.color = c;
    m.mainTexture = ZombieKinds::SkinTexture();
    return m;
}

// A prop piece: its own object under `parent`, drawn with the body's texture so it flashes too.
GameObject* Piece(World& w, GameObject* parent, const char* name, MeshBuilder& b, const Color& c) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<MeshRenderer>(b.BuildShared(name), BodyMaterial(c));
    return o;
}

// Props sit on the visible head; sizes are in units of the head box (about 0.24 x 0.26 x 0.25 at
// height 1), so they scale with the kind.
void AddProp(World& w, GameObject* head, GameObject* chest, const ZombieKind& k) {
    const float s = k.height;
    MeshBuilder b;
    b.SetColor({1, 1, 1, 1});
    // Scales positions and box sizes. The radii and lengths of cylinders, cones and spheres do not
    // pass through it and are multiplied by `s` on their own. For the runner, 0.38 high, the
    // headband's 0.20 becomes 0.076.
    auto at = [s](float x, float y, float z) { return Vec3(x, y, z) * s; };
    // Every case returns, and there is no default, so a new ZombieProp value falls through to no
    // prop until it gets a case here.
    switch (k.prop) {
        case P::None:
            return;
        case P::Headband:
            b.Box(at(0, 0.20f, 0), at(0.26f, 0.04f, 0.27f));
            Piece(w, head, "Headband", b, {0.95f, 0.95f, 0.95f});
            return;
        case P::PoliceCap:
            b.Cylinder(at(0, 0.30f, 0), 0.13f * s, 0.07f * s, 12);
            b.Box(at(0, 0.27f, 0.13f), at(0.2f, 0.02f, 0.1f));  // visor
            Piece(w, head, "PoliceCap", b, {0.10f, 0.14f, 0.35f});
            // The cap has a radius of 0.13 and the badge spans 0.13 to 0.14 in z, so it stands
            // just in front of the cloth.
            b.Box(at(0, 0.31f, 0.135f), at(0.05f, 0.04f, 0.01f));
            Piece(w, head, "CapBadge", b, kGold);
            return;
        case P::HardHat:
            b.Sphere(at(0, 0.28f, 0), 0.145f * s, 12, 6);
            b.Cylinder(at(0, 0.28f, 0.01f), 0.17f * s, 0.02f * s, 14);  // brim
            Piece(w, head, "HardHat", b, {1.0f, 0.85f, 0.05f});
            return;
        case P::Mohawk:
            // Five cones in a row from front to back, at z = 0.1 down to -0.1 in steps of 0.05.
            for (int i = 0; i < 5; ++i)
                b.Cone(at(0, 0.28f, 0.1f - 0.05f * static_cast<float>(i)), 0.03f * s, 0.14f * s, 5);
            Piece(w, head, "Mohawk", b, {0.95f, 0.15f, 0.75f});
            return;
        case P::Fringe:
            b.Box(at(0, 0.25f, -0.01f), at(0.27f, 0.08f, 0.28f));
            b.Box(at(0.04f, 0.17f, 0.13f), at(0.18f, 0.12f, 0.03f));  // over one eye
            Piece(w, head, "Fringe", b, kDark);
            return;
        case P::Tie:
            // Hangs on the chest, unlike the other props of this switch, so the offsets are
            // measured from the chest's origin.
            b.Box(at(0, 0.2f, 0.12f), at(0.05f, 0.2f, 0.02f));
            Piece(w, chest, "Tie", b, {0.80f, 0.10f, 0.12f});
            return;
        case P::Beard:
            b.Box(at(0, 0.07f, 0.11f), at(0.25f, 0.11f, 0.07f));
            b.Box(at(0, -0.01f, 0.12f), at(0.14f, 0.08f, 0.06f));
            Piece(w, head, "Beard", b, {0.40f, 0.22f, 0.10f});
            return;
        case P::Glasses:
        case P::Sunglasses: {
            const bool sun = k.prop == P::Sunglasses;
            // The lenses are centred at 0.055 to either side and 0.085 wide, so their inner edges
            // lie at 0.0125. The bridge below reaches 0.015 each way and so overlaps both, leaving
            // no gap.
            b.Box(at(-0.055f, 0.16f, 0.135f), at(0.085f, sun ? 0.05f : 0.06f, 0.015f));
            b.Box(at(0.055f, 0.16f, 0.135f), at(0.085f, sun ? 0.05f : 0.06f, 0.015f));
            b.Box(at(0, 0.17f, 0.135f), at(0.03f, 0.012f, 0.012f));
            Piece(w, head, sun ? "Sunglasses" : "Glasses", b, sun ? kDark : Color{0.92f, 0.92f, 0.95f});
            return;
        }
        case P::SheriffHat:
            b.Cylinder(at(0, 0.27f, 0), 0.25f * s, 0.025f * s, 14);  // wide brim
            b.Cylinder(at(0, 0.32f, 0), 0.12f * s, 0.1f * s, 12);
            Piece(w, head, "SheriffHat", b, {0.55f, 0.36f, 0.18f});
            return;
    }
}

// The sheriff's star sits on the chest.
void AddStar(World& w, GameObject* chest, float s) {
    MeshBuilder b;
    b.SetColor({1, 1, 1, 1});
    // Turns the thin disc by 90 degrees about x so that its flat face looks forward. The offset is
    // part of the placement, hence the cylinder at the origin; its five sides make it a pentagon.
    b.Place(Vec3(0.09f, 0.22f, 0.115f) * s, {90, 0, 0});
    b.Cylinder({0, 0, 0}, 0.035f * s, 0.01f * s, 5);
    Piece(w, chest, "SheriffStar", b, kGold);
}

// Three red sticks with a fuse strapped to the chest.
GameObject* AddTnt(World& w, GameObject* chest, float s) {
    // An empty holder for both pieces, so that the dynamite can be shown or hidden with a single
    // switch.
    GameObject* tnt = w.CreateObject("Tnt", chest);
    MeshBuilder b;
    b.SetColor({1, 1, 1, 1});
    for (int i = -1; i <= 1; ++i)
        b.Cylinder(Vec3(0.05f * static_cast<float>(i), 0.16f, 0.13f) * s, 0.024f * s, 0.2f * s, 8);
    Piece(w, tnt, "Sticks", b, {0.85f, 0.12f, 0.10f});
    // The sticks reach 0.074 to each side and are 0.048 thick. The strap, 0.17 wide and 0.055
    // deep, encloses them and stays visible on the outside.
    b.Box(Vec3(0, 0.16f, 0.13f) * s, Vec3(0.17f, 0.03f, 0.055f) * s);
    b.Cylinder(Vec3(0, 0.29f, 0.13f) * s, 0.006f * s, 0.07f * s, 4);
    Piece(w, tnt, "Strap", b, kDark);
    return tnt;
}

// Hangs on the hand and follows it. Living shooters and their ragdolls both use it, so a lifeless
// one still holds its gun.
GameObject* AddGun(World& w, GameObject* hand, float s) {
    MeshBuilder b;
    b.SetColor({1, 1, 1, 1});
    b.Box(Vec3(0, -0.07f, 0.06f) * s, Vec3(0.04f, 0.05f, 0.2f) * s);
    b.Box(Vec3(0, -0.11f, 0.0f) * s, Vec3(0.035f, 0.08f, 0.05f) * s);
    return Piece(w, hand, "Gun", b, kGunMetal);
}

ParticleSystem* HitSpray(World& w, GameObject* parent, float s) {
    GameObject* o = w.CreateObject("HitSpray", parent);
    // About two thirds up the body, whose height is 1.85 * s. Only this offset scales with the
    // kind; speeds and particle sizes are the same for the runner and the giant.
    o->transform().SetLocalPosition(Vec3(0, 1.2f, 0) * s);
    o->transform().SetLocalEulerAngles({-60, 0, 0});
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->duration = 0.3f;
    p->rateOverTime = 0;
    p->bursts = {{0.0f, 14}};
    p->maxParticles = 28;
    p->shape = ParticleShape::Cone;
    p->coneAngle = 45;
    p->startSpeed = {1.0f, 2.5f};
    p->startLifetime = {0.25f, 0.5f};
    p->startSize = {0.03f, 0.07f};
    p->startColor = {0.75f, 0.05f, 0.05f, 1};
    p->startColorAlt = {0.45f, 0.0f, 0.02f, 1};
    p->gravity = 1.0f;
    return p;
}

// Green goo bursting from the spine at death, then dripping for a while; it keeps playing after
// the body has floated away.
ParticleSystem* DeathEffect(World& w, GameObject* parent, float s) {
    GameObject* o = w.CreateObject("DeathEffect", parent);
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->duration = 2.5f;
    p->rateOverTime = 12;
    p->bursts = {{0.0f, 30}};
    // A run of 2.5 s emits 30 at once and then 12 * 2.5 = 30 more, 60 in total, so the cap does
    // not cut it short.
    p->maxParticles = 80;
    p->shape = ParticleShape::Sphere;
    p->shapeRadius = 0.1f * s;
    p->startSpeed = {0.6f, 2.0f};
    p->startLifetime = {0.5f, 1.2f};
    p->startSize = {0.05f, 0.12f};
    p->startColor = {0.35f, 0.75f, 0.10f, 1};
    p->startColorAlt = {0.60f, 0.05f, 0.05f, 1};
    p->gravity = 0.8f;
    p->sizeOverLifeEnd = 0.4f;
    return p;
}

// Copies the visible body's bones (names and rest poses) into a bare skeleton and gives each
// listed bone a body, a collider sized to its segment and a joint to its parent.
Transform* BuildSkeleton(World& w, GameObject* root, Transform& bodyHips) {
    // A local struct because the copy is recursive and a plain lambda cannot call itself by name.
    struct Copy {
        // Called before any prop is added, so the body's tree holds bones only.
        static GameObject* Tree(World& w, const Transform& from, GameObject* parent) {
            // The name is kept because the ragdoll list finds its bones by name in both trees.
            // Position and rotation are carried over but not scale, so the copy matches the body
            // only while the rig's bones are unscaled.
            GameObject* o = w.CreateObject(from.gameObject().name, parent);
            o->layer = layers::kRagdoll;
            o->transform().SetLocalPosition(from.LocalPosition());
            o->transform().SetLocalRotation(from.LocalRotation());
            for (GameObject* c : from.gameObject().Children()) Tree(w, c->transform(), o);
            return o;
        }
    };
    GameObject* hips = Copy::Tree(w, bodyHips, root);

    for (const BoneBody& bb : kBodies) {
        // The entry without a parent is the hips, the root of both trees, and is taken directly
        // instead of being searched for among its own descendants.
        Transform* bone = bb.parent ? hips->transform().FindDeep(bb.bone) : &hips->transform();
        Transform* seg = bb.parent ? bodyHips.FindDeep(bb.bone) : &bodyHips;
        // A bone missing from either tree is left without a body. A listed child of it would then
        // be joined with a null parent body.
        if (!bone || !seg) continue;
        const MeshRenderer* mr = seg->gameObject().GetComponent<MeshRenderer>();
        // The bounds are those of the visible segment in its own space. The copied bone has the
        // same local pose, so centre and extents can be used on it unchanged. A segment without a
        // renderer yields default bounds.
        const Bounds bounds = mr ? mr->LocalBounds() : Bounds{};
        GameObject& o = bone->gameObject();
        auto* body = o.AddComponent<Rigidbody>();
        body->SetMass(bb.mass);
        // Starts kinematic so that the animation can pose the bone. BuildRagdoll clears this once
        // the whole skeleton stands.
        body->SetIsKinematic(true);
        body->SetDrag(0.05f);
        body->SetAngularDrag(0.3f);
        // True for the eight arm and leg bones: the lower ones through `hinge`, the upper ones
        // because their names begin with "Upper". Hips, spine, chest and head get boxes.
        const bool limb = bb.hinge || std::string_view(bb.bone).find("Upper") == 0;
        if (limb) {
            // Extents are half sizes, so the thinner half becomes the radius, at least 0.01. The
            // height is kept at 2 * r or more, since a capsule cannot be shorter than its two
            // caps. Extents of 0.04, 0.12 and 0.05 give radius 0.04 and height 0.24; with 0.03 in
            // y the height would be 0.08, a sphere.
            const float r = std::max(0.01f, std::min(bounds.extents.x, bounds.extents.z));
            o.AddComponent<CapsuleCollider>(r, std::max(2 * r, 2 * bounds.extents.y), CapsuleCollider::Y,
                                            bounds.center);
        } else {
            o.AddComponent<BoxCollider>(bounds.extents * 2.0f, bounds.center);
        }
        if (bb.parent) {
            Transform* parentBone = hips->transform().FindDeep(bb.parent);
            // The search starts at the hips and may cover only what is below them, so the hips
            // themselves are recognised by name.
            if (!parentBone && std::string_view(bb.parent) == names::kHips) parentBone = &hips->transform();
            Rigidbody* parentBody = parentBone ? parentBone->gameObject().GetComponent<Rigidbody>() : nullptr;
            RagdollBodies::Join(o, parentBody, bb.hinge, std::string_view(bb.bone) == "Head");
        }
    }
    return &hips->transform();
}

// The visible body of a kind with its props, and the skeleton it follows, under `root`.
struct ZombieBody {
    GameObject* body;
    // The hips of the copied skeleton, which sits beside the visible body under the same root.
    Transform* skeleton;
    // The chest of the visible body, not of the skeleton; the dynamite is strapped here.
    GameObject* chest;
};
// The order matters: the rig first, then its texture, then the skeleton copied from the bare rig,
// and the props last. Props added earlier would be copied into the skeleton as if they were bones.
ZombieBody BuildBody(World& w, const ZombieKind& k, GameObject* root) {
    const float s = k.height;
    HumanoidRig::Params rp;
    rp.name = "Body";
    rp.height = s;
    // One width sets both shoulders and limbs, so the giant at 1.60 is broad and thick-limbed as
    // well.
    rp.shoulderWidth = k.width;
    rp.limbThickness = k.width;
    rp.headSize = k.isGiant ? 0.85f : 1.05f;
    rp.skin = k.skin;
    rp.shirt = k.shirt;
    rp.pants = k.pants;
    rp.shoes = {0.18f, 0.14f, 0.12f};
    GameObject* body = HumanoidRig::Build(w, rp, root);
    std::vector<MeshRenderer*> segments;
    body->GetComponentsInChildren<MeshRenderer>(segments, true);
    // Covers the rig's own segments. Props are added later and get the texture through
    // BodyMaterial.
    for (MeshRenderer* r : segments) r->material.mainTexture = ZombieKinds::SkinTexture();
    Transform* bodyHips = body->transform().Find(names::kHips);
    Transform* skeleton = BuildSkeleton(w, root, *bodyHips);
    // Ties the visible hips to the skeleton's hips. Animation and ragdoll physics act on the
    // skeleton, and the body takes its pose from there.
    body->AddComponent<SkinFollower>()->Bind(*bodyHips, *skeleton);

    GameObject* head = &body->transform().Find(HumanoidRig::kHead)->gameObject();
    GameObject* chest = &body->transform().Find(HumanoidRig::kChest)->gameObject();
    AddProp(w, head, chest, k);
    if (k.prop == P::SheriffHat) AddStar(w, chest, s);
    return {body, skeleton, chest};
}

// Puts together a living zombie: body and skeleton, weapon, the root's physics, agent, animator
// and effects, then the control component that receives pointers to these parts. The skeleton's
// bodies stay kinematic here.
GameObject* BuildZombie(World& w, const ZombieKind& k) {
    ZombieLayers::Configure();
    const float s = k.height;
    GameObject* root = w.CreateObject(std::string("Zombie_") + std::string(k.name));
    root->tag = tags::kZombie;
    root->layer = layers::kZombie;

    // The visible body, and the skeleton it follows.
    const ZombieBody zb = BuildBody(w, k, root);
    GameObject* body = zb.body;
    Transform* skeleton = zb.skeleton;
    GameObject* chest = zb.chest;
    GameObject* tnt = k.isBomber ? AddTnt(w, chest, s) : nullptr;
    // Built switched off; the control component gets its transform below.
    if (tnt) tnt->SetActive(false);
    Transform* muzzle = nullptr;
    if (k.isShooter) {
        AddGun(w, &body->transform().Find(HumanoidRig::kHandR)->gameObject(), s);
        // The muzzle hangs on the root and not on the gun, so the arm's animation does not swing
        // the point where shots start.
        GameObject* m = w.CreateObject("ShootLoc", root);
        m->transform().SetLocalPosition(Vec3(0.1f, 1.15f, 0.45f) * s);
        muzzle = &m->transform();
    }

    // The own body and the two capsules that meet bullets, cars and the hero while alive.
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(60.0f);
    rb->SetIsKinematic(true);
    // Upright and weightless: the agent carries it, contacts only nudge it, and a corpse's root
    // stays where it fell.
    rb->SetUseGravity(false);
    rb->SetFreezeRotation(true);
    rb->SetDrag(1.0f);
    // The runner (height 0.38, width 0.90) gets a body 0.703 high with radius 0.103, the giant
    // 1.018 with radius 0.264.
    const float bodyH = 1.85f * s, r = 0.3f * s * k.width;
    // Centred 0.02 above half height, which keeps the bottom that far off the ground.
    root->AddComponent<CapsuleCollider>(r, bodyH, CapsuleCollider::Y, Vec3(0, bodyH * 0.5f + 0.02f, 0));
    // A second, 15 percent wider capsule around the upper body. It is 0.45 of the height long and
    // centred at 0.72, so it covers about 0.5 to 0.95 of the body.
    root->AddComponent<CapsuleCollider>(r * 1.15f, bodyH * 0.45f, CapsuleCollider::Y,
                                        Vec3(0, bodyH * 0.72f, 0));

    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->speed = k.speed;
    agent->acceleration = 10.0f;
    agent->angularSpeed = 540.0f;
    // Slim kinds are held to a least radius of 0.12: the runner's 0.103 is raised to it, while the
    // giant keeps 0.264.
    agent->radius = std::max(0.12f, r);
    agent->height = bodyH;
    // 2.2 for the two shooters, which therefore halt at a distance; 0 for the rest, which walk
    // right up.
    agent->stoppingDistance = k.keepAway;

    auto* anim = root->AddComponent<Animator>();
    // True for the runner, the punk and, exactly on the limit, the cool kind with its speed of
    // 2.00.
    anim->SetController(HumanoidAnimations::Zombie(k.speed >= 2.0f));
    anim->speed = k.isGiant ? 0.7f : 1.0f;

    // Effects: the hit spray first in the hierarchy, the death effect last.
    HitSpray(w, root, s);

    // The fields are filled after AddComponent returns, so code that runs while the component is
    // being added must not rely on them.
    auto* z = root->AddComponent<RagZomControl>();
    z->startHealth = k.startHealth;
    z->IsShooter = k.isShooter;
    z->IsBomber = k.isBomber;
    z->IsGiant = k.isGiant;
    z->handy = k.handy;
    z->radius = k.radius;
    z->ragdollRoot = skeleton;
    z->mesh = &body->transform();
    // The paths are relative to the hips, so "Spine" is a direct child and the chest is reached
    // through it.
    z->spine = skeleton->Find("Spine");
    Transform* chestBone = skeleton->Find("Spine/Chest");
    z->spine1 = chestBone ? chestBone->gameObject().GetComponent<Rigidbody>() : nullptr;
    // Null for kinds that do not shoot, just as Tnt is null for kinds without a bomb.
    z->shootLoc = muzzle;
    z->Tnt = tnt ? &tnt->transform() : nullptr;
    DeathEffect(w, root, s);
    return root;
}

// A lifeless body of a kind: the skeleton simulated from the start, the body following it; the
// skeleton's root is the direct child "Hips".
GameObject* BuildRagdoll(World& w, const ZombieKind& k) {
    ZombieLayers::Configure();
    GameObject* root = w.CreateObject(std::string("Ragdoll_") + std::string(k.name));
    const ZombieBody zb = BuildBody(w, k, root);
    if (k.isShooter) AddGun(w, &zb.body->transform().Find(HumanoidRig::kHandR)->gameObject(), k.height);
    std::vector<Rigidbody*> bones;
    zb.skeleton->gameObject().GetComponentsInChildren<Rigidbody>(bones, true);
    // Released only after BuildBody has finished, so the joints are made in the rest pose before
    // gravity acts on any bone. There is no agent, animator or control component here to pose the
    // body.
    for (Rigidbody* b : bones) b->SetIsKinematic(false);
    return root;
}

// Created once, in the order of kKinds, so an index into one array is valid for the other. The
// array owns the templates for the rest of the program.
const std::array<std::unique_ptr<Template>, ZombieKinds::kCount>& Templates() {
    static const auto all = [] {
        std::array<std::unique_ptr<Template>, ZombieKinds::kCount> t;
        for (int i = 0; i < ZombieKinds::kCount; ++i) {
            // The lambda below captures `k` by reference and outlives this loop. That works
            // because `k` refers to an element of kKinds, which has static storage; a local copy
            // would dangle.
            const ZombieKind& k = kKinds[static_cast<size_t>(i)];
            t[static_cast<size_t>(i)] =
                std::make_unique<Template>(std::string(k.name), [&k](World& w) { return BuildZombie(w, k); });
        }
        return t;
    }();
    return all;
}

// Same layout and lifetime as Templates, with "Ragdoll" added to the template's name to tell the
// two apart.
const std::array<std::unique_ptr<Template>, ZombieKinds::kCount>& RagdollTemplates() {
    static const auto all = [] {
        std::array<std::unique_ptr<Template>, ZombieKinds::kCount> t;
        for (int i = 0; i < ZombieKinds::kCount; ++i) {
            const ZombieKind& k = kKinds[static_cast<size_t>(i)];
            t[static_cast<size_t>(i)] = std::make_unique<Template>(
                std::string(k.name) + "Ragdoll", [&k](World& w) { return BuildRagdoll(w, k); });
        }
        return t;
    }();
    return all;
}

}  // namespace

// Called at the start of both builders; repeating it only sets the same pairs again. Zombies and
// ragdolls let enemy bullets through. A living zombie's bones lie inside its own root capsules, so
// without the second pair the two would push against each other.
void ZombieLayers::Configure() {
    Physics::IgnoreLayerCollision(layers::kZombie, layers::kEnemyBullet);
    Physics::IgnoreLayerCollision(layers::kZombie, layers::kRagdoll);
    Physics::IgnoreLayerCollision(layers::kRagdoll, layers::kEnemyBullet);
}

// Does no range check: `index` must be from 0 to kCount - 1. A negative one turns into a huge
// unsigned index.
const ZombieKind& ZombieKinds::At(int index) {
    return kKinds[static_cast<size_t>(index)];
}

// Compares the exact name, case included, and gives null for an unknown one. The pointer leads
// into the constant table and stays valid.
const ZombieKind* ZombieKinds::Find(std::string_view name) {
    for (const ZombieKind& k : kKinds)
        if (k.name == name) return &k;
    return nullptr;
}

// Walks by index because the position in kKinds also selects the template. The result does not own
// the template and is null for an unknown name.
TemplateRef ZombieKinds::TemplateFor(std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
        if (kKinds[static_cast<size_t>(i)].name == name) return Templates()[static_cast<size_t>(i)].get();
    }
    return nullptr;
}

// Takes the plain kind name, such as "popo", without the "Ragdoll" suffix.
TemplateRef ZombieKinds::RagdollFor(std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
        if (kKinds[static_cast<size_t>(i)].name == name)
            return RagdollTemplates()[static_cast<size_t>(i)].get();
    }
    return nullptr;
}

TemplateRef ZombieKinds::HealthBar() {
    // A static template, so the address returned below stays valid and all callers share it. The
    // dark bar is the background and the green fill its child.
    static const Template t("EnemyHealthBar", [](World& w) {
        GameObject* bar = w.CreateObject("HealthBar");
        auto* rt = bar->AddComponent<RectTransform>();
        rt->sizeDelta = {4.0f, 1.0f};  // 0.48 x 0.06 units at the bar's scale
        bar->AddComponent<Image>()->color = {0.05f, 0.05f, 0.05f, 0.75f};
        GameObject* fill = w.CreateObject("HealthFill", bar);
        // Stretched over the bar, so its size follows the background; the horizontal fill then
        // lets it shrink sideways.
        fill->AddComponent<RectTransform>()->Stretch();
        auto* img = fill->AddComponent<Image>();
        img->fillMethod = ImageFill::Horizontal;
        img->color = {0, 1, 0, 1};
        // Scaled to nothing until the first hit.
        bar->transform().SetLocalScale(Vec3(0));
        return bar;
    });
    return &t;
}

TextureRef ZombieKinds::WhiteTexture() {
    return TextureFactory::White();
}

// One flat colour in a 2 by 2 texture shared by all kinds, with the differences coming from the
// material's colour. To change the look of a single zombie, swap its material's texture; writing
// pixels here would change them all.
TextureRef ZombieKinds::SkinTexture() {
    static const TextureRef t = [] {
        auto tex = std::make_shared<Texture>("ZombieSkin", 2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) tex->SetPixel(x, y, {0.72f, 0.78f, 0.68f, 1});
        return tex;
    }();
    return t;
}

}  // namespace dw
