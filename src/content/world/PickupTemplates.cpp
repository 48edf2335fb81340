// Pickups carry the tag "Coin" and a CoinScript; enemy bullets carry the tag "Bullet".
#include "content/world/PickupTemplates.h"

#include "content/enemies/ZombieKinds.h"
#include "content/mesh/MeshBuilder.h"
#include "match/Tags.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "player/Bull.h"
#include "world/CoinScript.h"

namespace dw {

namespace {

GameObject* BuildPickup(World& w, const char* name) {
    GameObject* o = w.CreateObject(name);
    o->tag = tags::kCoin;
    o->AddComponent<CoinScript>();
    // No mesh, trigger collider or sparkle: the pickup is an invisible marker.
    return o;
}

}  // namespace

TemplateRef PickupTemplates::Coin() {
    static const Template t("Coin", [](World& w) { return BuildPickup(w, "Coin"); });
    return &t;
}

TemplateRef PickupTemplates::CoinRed() {
    static const Template t("CoinRed", [](World& w) { return BuildPickup(w, "CoinRed"); });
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
    GameObject* o = BuildPickup(w, name);
    o->SetActive(false);
    return o;
}

}  // namespace dw
