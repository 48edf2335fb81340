// The three timed power-ups underfoot (taken in this order once their second is up: speed, shield,
// slow motion) and one of each kind in a row ahead of the hero, out of its reach.
#include "content/demo/PickupPreviewDirector.h"

#include "content/world/PickupTemplates.h"
#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "world/CoinScript.h"

namespace dw {

namespace {
void Drop(GameObject* o, const Vec3& at) {
    o->SetActive(false);
    o->transform().SetPosition(at);
    if (CoinScript* c = o->GetComponent<CoinScript>()) c->iniPos = at;
    o->SetActive(true);
}
}  // namespace

void PickupPreviewDirector::OnFirstFrame() {
    World& w = world();
    GameObject* hero = w.FindWithTag(tags::kPlayer);
    if (!hero) return;
    const Vec3 h = hero->transform().Position();
    for (const char* kind : {"Xlr8", "Shield", "SloMo"}) Drop(PickupTemplates::MakePowerUp(w, kind), h);
    struct Shown {
        float x;
        GameObject* o;
    } row[] = {
        {-1.8f, w.Instantiate(PickupTemplates::Coin())},   {-1.2f, w.Instantiate(PickupTemplates::CoinRed())},
        {-0.6f, PickupTemplates::MakePowerUp(w, "Bomb")},  {0.0f, PickupTemplates::MakeChest(w)},
        {0.6f, PickupTemplates::MakePowerUp(w, "Health")}, {1.2f, PickupTemplates::MakePowerUp(w, "Xlr8")},
        {1.8f, PickupTemplates::MakePowerUp(w, "SloMo")}};
    for (const Shown& s : row) Drop(s.o, h + Vec3(s.x, 0, 2.2f));
}

}  // namespace dw
