// Pickups carry the tag "Coin" and a CoinScript; enemy bullets carry the tag "Bullet".
#include "content/world/PickupTemplates.h"

#include "platform/core/World.h"
#include "world/CoinScript.h"

namespace dw {

namespace {

GameObject* BuildPickup(World& w, const char* name) {
    GameObject* o = w.CreateObject(name);
    o->tag = "Coin";
    o->AddComponent<CoinScript>();
    // Mesh, trigger collider and sparkle come with the renderer and physics.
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
        GameObject* o = w.CreateObject("EnemyBullet");
        o->tag = "Bullet";
        // Flight, damage and its collider come with the projectile code.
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
