// Pickups carry the tag "Coin", a CoinScript and a kinematic body with a capsule collider on the
// pickup layer (the hero's swept move stops only at static colliders, so it walks onto them and the
// contact collects them); the collider starts off and the pickup turns it on a second after it
// lands. Enemy bullets carry the tag "Bullet".
#include "content/world/PickupTemplates.h"

#include <cstring>

#include "content/enemies/ZombieKinds.h"
#include "content/mesh/MeshBuilder.h"
#include "match/Tags.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "player/Bull.h"
#include "world/CoinScript.h"

namespace dw {

namespace {

constexpr float kLift = 0.45f;  // the model floats this high above the drop point
constexpr Color kGold{1.0f, 0.8f, 0.15f, 1}, kRed{0.9f, 0.15f, 0.12f, 1};

// The glow is a share of the colour itself, so it keeps its hue: gold at 0.35 emits {0.35, 0.28,
// 0.05}. Alpha stays 1.
Material Shiny(const Color& c, float glow) {
    Material m;
    m.color = c;
    m.emission = {c.r * glow, c.g * glow, c.b * glow, 1};
    return m;
}

// The root carries body, collider and script while the mesh sits on a child, so the looks can be
// moved or scaled without touching the collider. MakeChest looks that child up by the name
// "Model", so the two must agree.
GameObject* BuildPickup(World& w, const char* name, const MeshRef& mesh, const Material& look) {
    PickupTemplates::ConfigureLayers();
    GameObject* o = w.CreateObject(name);
    o->tag = tags::kCoin;
    o->layer = layers::kPickup;
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    // The capsule is 1 high and centred at 0.5, so it stands on the drop point rather than around
    // the raised model.
    o->AddComponent<CapsuleCollider>(0.3f, 1.0f, CapsuleCollider::Y, Vec3(0, 0.5f, 0))->SetEnabled(false);
    GameObject* model = w.CreateObject("Model", o);
    model->transform().SetLocalPosition({0, kLift, 0});
    model->AddComponent<MeshRenderer>(mesh, look);
    o->AddComponent<CoinScript>();
    return o;
}

// A coin standing on its edge, so its spin shows.
MeshRef CoinMesh(const char* name, const Color& c) {
    // The quarter turn about x brings the flat faces to the front. The darker inner disc is 0.05
    // thick against 0.04, so it stands 0.005 proud on both faces instead of merging with them.
    return MeshBuilder()
        .SetColor(c)
        .Place({0, 0, 0}, {90, 0, 0})
        .Cylinder({0, 0, 0}, 0.16f, 0.04f, 14)
        .SetColor({c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1})
        .Cylinder({0, 0, 0}, 0.11f, 0.05f, 14)
        .Build(name);
}

// Settings shared by both coins. It expects an object from BuildPickup, which has added the
// script, and returns that script so the red coin can set one field more.
CoinScript* MakeCoin(GameObject* o, int value) {
    CoinScript* c = o->GetComponent<CoinScript>();
    c->coinPow = true;
    c->MoneyValue = value;
    c->rotate = true;
    c->rotSpeed = 120.0f;
    c->scalar = 0.08f;
    c->inc = 0.08f;
    return c;
}

struct PowerUpLook {
    const char* name;
    // A pointer to member, so the table itself says which of the script's switches a kind turns
    // on.
    bool CoinScript::*flag;
    Color color;
};
// The names are keys: MakePowerUp searches by them and PowerUpMesh picks the symbol by them. A new
// entry also needs a branch there, or it is drawn as the hourglass.
constexpr PowerUpLook kPowerUps[] = {
    {"Xlr8", &CoinScript::fastPow, {0.95f, 0.85f, 0.2f, 1}},
    {"Shield", &CoinScript::shieldPow, {0.3f, 0.95f, 0.85f, 1}},
    {"Bomb", &CoinScript::blastPow, {0.15f, 0.15f, 0.17f, 1}},
    {"Health", &CoinScript::healthPow, {0.95f, 0.2f, 0.2f, 1}},
    {"SloMo", &CoinScript::slowPow, {0.35f, 0.6f, 1.0f, 1}},
};

// Each power-up is an orb of its kind's colour with a white symbol standing out of it.
MeshRef PowerUpMesh(const PowerUpLook& k) {
    MeshBuilder b;
    // Radius 0.16: a symbol has to reach beyond this to be seen.
    b.SetColor(k.color).Sphere({0, 0, 0}, 0.16f, 12, 8);
    b.SetColor({1, 1, 1, 1});
    const std::string_view n = k.name;
    if (n == "Xlr8") {  // two chevrons
        for (float y : {-0.08f, 0.08f}) b.Place({0, y, 0}).Cone({0, -0.05f, 0}, 0.2f, 0.12f, 3);
    } else if (n == "Shield") {
        b.RoundedBox({0, 0.02f, 0}, {0.3f, 0.36f, 0.4f}, 0.06f);
    } else if (n == "Bomb") {
        // This larger ball encloses the orb, so a bomb shows only its own dark body and the fuse
        // on top.
        b.SetColor({0.12f, 0.12f, 0.14f, 1}).Sphere({0, 0, 0}, 0.2f, 10, 7);
        b.SetColor({1.0f, 0.6f, 0.1f, 1}).Cylinder({0, 0.24f, 0}, 0.035f, 0.14f, 6);
    } else if (n == "Health") {
        // The arms reach 0.21 from the middle and are thin enough to be buried in the orb near it,
        // so only their four ends stick out.
        b.Box({0, 0, 0}, {0.42f, 0.13f, 0.13f}).Box({0, 0, 0}, {0.13f, 0.42f, 0.13f});
    } else {  // slow motion: an hourglass
        // The second cone is the first turned over about x, so the two tips meet at the centre.
        b.Cone({0, -0.2f, 0}, 0.15f, 0.2f, 8)
            .Place({0, 0, 0}, {180, 0, 0})
            .Cone({0, -0.2f, 0}, 0.15f, 0.2f, 8);
    }
    return b.Build(std::string("PowerUp") + k.name);
}

}  // namespace

void PickupTemplates::ConfigureLayers() {
    // The last argument means "ignore", so it is false for the hero's layer alone; pickups ignore
    // one another too. BuildPickup calls this for each pickup, which just sets the same values
    // again.
    for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(layers::kPickup, l, l != layers::kHero);
}

TemplateRef PickupTemplates::Coin() {
    // A function-local static: made on the first call and alive until the program ends, so the
    // returned pointer stays valid and is the same on each call. The mesh inside is also made once
    // and shared by all coins.
    static const Template t("Coin", [](World& w) {
        static const MeshRef mesh = CoinMesh("Coin", kGold);
        GameObject* o = BuildPickup(w, "Coin", mesh, Shiny(kGold, 0.35f));
        MakeCoin(o, kCoinValue);
        return o;
    });
    return &t;
}

TemplateRef PickupTemplates::CoinRed() {
    static const Template t("CoinRed", [](World& w) {
        static const MeshRef mesh = CoinMesh("CoinRed", kRed);
        GameObject* o = BuildPickup(w, "CoinRed", mesh, Shiny(kRed, 0.35f));
        // Same build as the plain coin, but worth 3 and with its own report kind.
        MakeCoin(o, kCoinRedValue)->reportKind = "coinRed";
        return o;
    });
    return &t;
}

TemplateRef PickupTemplates::EnemyBullet() {
    static const Template t("EnemyBullet", [](World& w) {
        ZombieLayers::Configure();
        GameObject* o = w.CreateObject("EnemyBullet");
        o->tag = tags::kBullet;
        o->layer = layers::kEnemyBullet;
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(1.0f);  // a launch impulse of weaponSpeed leaves at weaponSpeed units/s
        rb->SetUseGravity(false);
        // The radius matches that of the visible ball. The body is left non-kinematic, as it is
        // moved by an impulse.
        o->AddComponent<SphereCollider>(0.04f);
        Bull* b = o->AddComponent<Bull>();
        b->IsEnemyBullet = true;
        b->bullDamage = 8;
        static const MeshRef mesh =
            MeshBuilder().SetColor({1, 1, 1, 1}).Sphere({0, 0, 0}, 0.04f, 8, 5).Build("EnemyBullet");
        Material m;
        m.color = {1.0f, 0.85f, 0.3f, 1};
        m.emission = {0.9f, 0.6f, 0.1f, 1};
        m.unlit = true;
        o->AddComponent<MeshRenderer>(mesh, m)->castShadows = false;
        return o;
    });
    return &t;
}

GameObject* PickupTemplates::MakePowerUp(World& w, const char* name) {
    const PowerUpLook* look = nullptr;
    // A null name matches nothing and leaves `look` null, as an unknown one does. The names in the
    // table differ, so at most one entry matches and the loop need not stop early.
    for (const PowerUpLook& k : kPowerUps)
        if (name && std::strcmp(k.name, name) == 0) look = &k;
    static const MeshRef unknown =
        MeshBuilder().SetColor({1, 1, 1, 1}).Sphere({0, 0, 0}, 0.2f).Build("PowerUp");
    // One slot per table entry, filled the first time that kind is asked for and shared from then
    // on.
    static MeshRef meshes[std::size(kPowerUps)];
    MeshRef mesh = unknown;
    Material m = Shiny({0.8f, 0.8f, 0.8f, 1}, 0.3f);
    if (look) {
        // The distance from the table's start is the slot number: "Xlr8" uses 0 and "SloMo" 4. The
        // array must therefore keep the table's size and order.
        MeshRef& cached = meshes[look - kPowerUps];
        if (!cached) cached = PowerUpMesh(*look);
        mesh = cached;
        // White, because the mesh already carries the kind's colours in its vertices.
        m = Shiny({1, 1, 1, 1}, 0.2f);
    }
    GameObject* o = BuildPickup(w, name ? name : "PowerUp", mesh, m);
    CoinScript* c = o->GetComponent<CoinScript>();
    // Sets the one switch named by the table entry. Without a match none is set, and the pickup
    // still floats and turns.
    if (look) c->*(look->flag) = true;
    c->rotate = true;
    c->rotSpeed = 90.0f;
    c->scalar = 0.1f;
    c->inc = 0.06f;
    o->SetActive(false);
    return o;
}

GameObject* PickupTemplates::MakeChest(World& w) {
    // The lid is a cylinder laid along x, as long as the body is wide and half sunk into it.
    // ResetPlacement is needed before the gold fittings, or they would be turned with the lid.
    static const MeshRef mesh = MeshBuilder()
                                    .SetColor({0.55f, 0.33f, 0.15f, 1})
                                    .Box({0, 0.13f, 0}, {0.6f, 0.26f, 0.4f})
                                    .SetColor({0.65f, 0.4f, 0.18f, 1})
                                    .Place({0, 0.3f, 0}, {0, 0, 90})
                                    .Cylinder({0, 0, 0}, 0.2f, 0.6f, 10)
                                    .ResetPlacement()
                                    .SetColor(kGold)
                                    .Box({0, 0.22f, -0.205f}, {0.1f, 0.12f, 0.02f})
                                    .Box({-0.25f, 0.2f, 0}, {0.04f, 0.42f, 0.42f})
                                    .Box({0.25f, 0.2f, 0}, {0.04f, 0.42f, 0.42f})
                                    .Build("Chest");
    GameObject* o = BuildPickup(w, "CoinChest", mesh, Shiny({1, 1, 1, 1}, 0.15f));
    Transform* model = o->transform().Find("Model");
    // Undoes the lift that BuildPickup gives the model, so the chest stands on the ground.
    model->SetLocalPosition({0, 0, 0});
    CoinScript* c = o->GetComponent<CoinScript>();
    c->coinPow = true;
    c->MoneyValue = kChestValue;
    c->increseValue = kChestGrowth;
    // The script gets the child, not the root, so growing the chest leaves the collider at its
    // size.
    c->chest = model;
    c->rotate = true;
    c->rotSpeed = 30.0f;
    o->SetActive(false);
    return o;
}

}  // namespace dw
