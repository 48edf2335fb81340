// Hero shop and map list: loads and saves the three shop files, the swipe, browsing, buying,
// selecting and launching.
#include "menu/CharacterSelecter.h"

#include <algorithm>

#include "menu/HeroShopId.h"
#include "menu/MapId.h"
#include "menu/MenuManager.h"
#include "menu/UIControl.h"
#include "menu/save/SaveOperations.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "player/PlayerMaker.h"

namespace dw {

// Runs the hero turntable and the map list on flags held by the HeroShopId and MapId components,
// copied into ShopItem lists for saving and back after loading. OnCreate reads the three files in
// a chain, then the first frame hands hero and weapon to PlayerMaker::maker and fills the labels.
// From there the buttons change the flags, spend the maker's coins and save. heroId caches the
// component of currentId, so code that changes currentId has to fetch it again.
std::string CharacterSelecter::ActionLabel(bool bought, bool selected, int price) {
    if (!bought) return "Buy " + std::to_string(price) + " Coins";
    return selected ? "Selected" : "Select";
}

// Null for an id outside the list, an empty slot or an object without the component, so callers
// check the result.
HeroShopId* CharacterSelecter::HeroAt(int id) const {
    if (id < 0 || id >= HeroCount()) return nullptr;
    GameObject* o = herores[static_cast<size_t>(id)].Get();
    return o ? o->GetComponent<HeroShopId>() : nullptr;
}

void CharacterSelecter::ShowHero(int id, bool shown) {
    if (id < 0 || id >= HeroCount()) return;
    if (GameObject* o = herores[static_cast<size_t>(id)].Get()) o->SetActive(shown);
}

// Done here and not on the first frame, because HeroShopId and MapId read bought on theirs to hide
// the bag or the lock.
void CharacterSelecter::OnCreate() {
    LoadHeroes();
}

void CharacterSelecter::LoadHeroes() {
    // Filled with the components' present flags first, so an entry the load leaves alone is
    // written back unchanged.
    std::vector<ShopItem> items(herores.size());
    for (int i = 0; i < HeroCount(); ++i) {
        if (const HeroShopId* s = HeroAt(i)) items[static_cast<size_t>(i)] = {s->bought, s->selected};
    }
    SaveOperations::LoadHeroes(world().dataFolder(), items, currentId);
    for (int i = 0; i < HeroCount(); ++i) {
        if (HeroShopId* s = HeroAt(i)) {
            s->bought = items[static_cast<size_t>(i)].bought;
            s->selected = items[static_cast<size_t>(i)].selected;
        }
    }
    // A damaged or foreign file never points the shop outside its list.
    if (currentId < 0 || currentId >= HeroCount()) currentId = 0;
    // Weapon and maps load only through this chain: LoadCurWPN in turn ends by calling LoadMaps.
    LoadCurWPN();
}

void CharacterSelecter::LoadCurWPN() {
    SaveOperations::LoadCurWPN(world().dataFolder(), selectedWeaponId);
    if (selectedWeaponId < 0 || selectedWeaponId >= static_cast<int>(Weapons.size())) selectedWeaponId = 0;
    LoadMaps();
}

void CharacterSelecter::LoadMaps() {
    std::vector<ShopItem> items(maps.size());
    for (size_t i = 0; i < maps.size(); ++i) {
        if (maps[i]) items[i].bought = maps[i]->bought;
    }
    SaveOperations::LoadMaps(world().dataFolder(), items);
    for (size_t i = 0; i < maps.size(); ++i) {
        if (maps[i]) maps[i]->bought = items[i].bought;
    }
}

void CharacterSelecter::SaveHeroes() {
    // One entry per slot, even an empty one, so that positions in the list stay equal to hero ids.
    std::vector<ShopItem> items(herores.size());
    for (int i = 0; i < HeroCount(); ++i) {
        if (const HeroShopId* s = HeroAt(i)) items[static_cast<size_t>(i)] = {s->bought, s->selected};
    }
    SaveOperations::SaveHeroes(world().dataFolder(), items);
}

// Passes the flags of all maps, so one that MapId::OnFirstFrame unlocked by the endless record is
// handed over too at the next map purchase.
void CharacterSelecter::SaveMaps() {
    std::vector<ShopItem> items(maps.size());
    for (size_t i = 0; i < maps.size(); ++i) {
        if (maps[i]) items[i].bought = maps[i]->bought;
    }
    SaveOperations::SaveMaps(world().dataFolder(), items);
}

void CharacterSelecter::OnFirstFrame() {
    aud = GetComponent<AudioSource>();
    heroId = HeroAt(currentId);
    SetWeaponAndPlayer();
    if (heroId) UpdateActionText(heroId->bought, heroId->selected, heroId->price, heroId->name);
    if (moneyText && PlayerMaker::maker) moneyText->SetText(std::to_string(PlayerMaker::maker->MyMoney));
}

void CharacterSelecter::SetWeaponAndPlayer() {
    if (PlayerMaker::maker) {
        PlayerMaker::maker->currentPlayer = currentId;
        PlayerMaker::maker->currentWeapon = selectedWeaponId;
    }
    // The loaded hero counts as the selected one, which makes it the hero BackButton returns to.
    selectedHeroId = currentId;
    if (selectedWeaponId >= 0 && selectedWeaponId < static_cast<int>(Weapons.size()) &&
        Weapons[static_cast<size_t>(selectedWeaponId)])
        Weapons[static_cast<size_t>(selectedWeaponId)]->SetActive(true);
    ShowHero(currentId, true);
}

void CharacterSelecter::Rotate() {
    // Cleared first, so a frame without a drag, or with two or more fingers, turns nothing.
    h = 0.0f;
    if (Input::TouchCount() == 1) {
        const Touch t = Input::GetTouch(0);
        // A 12 pixel move in a 0.02 s frame gives 0.02 * 50 * 12 = 12 degrees.
        if (t.phase == TouchPhase::Moved) h = Time::DeltaTime() * kTurnRate * t.deltaPosition.x;
    } else if (Input::TouchCount() == 0) {
        // The desktop's one pointer: a left-button drag that did not start on a UI control.
        const InputSystem* in = Input::System();
        const Vec2 m = Input::MousePosition();
        // Decided once at the press: a drag that began on a UI control stays ignored until the
        // next press, even after leaving the control.
        if (Input::GetMouseButtonDown(MouseButton::Left)) mouseDragging_ = !(in && in->MouseCapturedByUi());
        if (!Input::GetMouseButton(MouseButton::Left)) mouseDragging_ = false;
        // The frame of the press is left out, since its difference would include pointer travel
        // from before the button went down.
        if (mouseDragging_ && !Input::GetMouseButtonDown(MouseButton::Left))
            h = Time::DeltaTime() * kTurnRate * (m.x - lastMouse_.x);
        lastMouse_ = m;
    }
    if (h != 0.0f) {
        Transform& t = transform();
        // Multiplied from the left, so the turn is about the fixed vertical axis, not the object's
        // own tilted one.
        t.SetRotation(EulerToQuat({0, -h, 0}) * t.Rotation());
    }
    // Turning either way adds up, while the old sum shrinks to about 37% per second. Left still,
    // 720 drops under 180 after roughly 1.4 seconds.
    spin_ = spin_ * std::exp(-std::max(Time::DeltaTime(), 0.0f) / kSpinMemory) + std::abs(h);
    // Two thresholds keep the animation from firing again each frame while the sum hovers around
    // 720; it must first fall below 180.
    if (!dizzy_ && spin_ >= kDizzyTurn) {
        dizzy_ = true;
        if (heroId) heroId->DizzyAnim();
    } else if (dizzy_ && spin_ < 0.25f * kDizzyTurn) {
        dizzy_ = false;
    }
}

// Stops at both ends instead of wrapping round: with three heroes, next on id 2 changes nothing.
void CharacterSelecter::ChangeHero(bool next_) {
    if (next_) {
        if (currentId < HeroCount() - 1) {
            ShowHero(currentId, false);
            ++currentId;
            ShowHero(currentId, true);
        }
    } else if (currentId > 0) {
        ShowHero(currentId, false);
        --currentId;
        ShowHero(currentId, true);
    }
    heroId = HeroAt(currentId);
    if (heroId) UpdateActionText(heroId->bought, heroId->selected, heroId->price, heroId->name);
}

// Buying and selecting take two presses. With 700 coins and a price of 500, the first leaves 200
// and sets bought, the second makes this the hero to play.
void CharacterSelecter::ActionButton() {
    if (!heroId) return;
    PlayerMaker* maker = PlayerMaker::maker.Get();
    if (!heroId->bought) {
        // Without a maker there are no coins to spend, so it is treated like too few.
        if (!maker || maker->MyMoney < heroId->price) {
            if (buyCanvas) buyCanvas->SetActive(true);
        } else {
            maker->MyMoney -= heroId->price;
            maker->SaveCoins();
            if (moneyText) moneyText->SetText(std::to_string(maker->MyMoney));
            heroId->bought = true;
            heroId->VictoryAnim();
            // The effect's place is taken before the bag is hidden; a hero without a bag gets it
            // at the turntable's position.
            const Vec3 bagAt = heroId->Bag ? heroId->Bag->transform().Position() : transform().Position();
            heroId->RemoveBag();
            BagFx(bagAt);
            if (aud && cheer) aud->PlayOneShot(cheer);
        }
    } else if (!heroId->selected) {
        // Goes through the whole list to clear the former choice, so one hero at most stays
        // selected.
        for (int i = 0; i < HeroCount(); ++i) {
            if (HeroShopId* s = HeroAt(i)) s->selected = (i == currentId);
        }
        selectedHeroId = currentId;
        if (maker) maker->currentPlayer = currentId;
        if (aud && selectSound) aud->PlayOneShot(selectSound);
    }
    UpdateActionText(heroId->bought, heroId->selected, heroId->price, heroId->name);
    SaveHeroes();
}

// Drops a hero that was only browsed, or bought but not selected, and shows the selected one
// again.
void CharacterSelecter::BackButton() {
    if (currentId == selectedHeroId) return;
    ShowHero(currentId, false);
    ShowHero(selectedHeroId, true);
    currentId = selectedHeroId;
    heroId = HeroAt(currentId);
    if (heroId) UpdateActionText(heroId->bought, heroId->selected, heroId->price, heroId->name);
}

// id_ is the position in maps, not MapId::id. An owned map launches; otherwise a press buys it or
// opens buyCanvas, and launching takes another press.
void CharacterSelecter::MapActionButton(int id_) {
    if (id_ < 0 || id_ >= static_cast<int>(maps.size()) || !maps[static_cast<size_t>(id_)]) return;
    MapId& m = *maps[static_cast<size_t>(id_)];
    PlayerMaker* maker = PlayerMaker::maker.Get();
    if (m.bought) {
        if (uiMan) {
            uiMan->SwitchScene(m.sceneToLoad);
            uiMan->loadingStartDelay = 1.0f;
        }
        if (menuMan) menuMan->LetsPlay();
    } else if (!maker || maker->MyMoney < m.price) {
        if (buyCanvas) buyCanvas->SetActive(true);
    } else {
        maker->MyMoney -= m.price;
        maker->SaveCoins();
        if (moneyText) moneyText->SetText(std::to_string(maker->MyMoney));
        m.bought = true;
        m.RemoveLock();
        SaveMaps();
        if (aud && cheer) aud->PlayOneShot(cheer);
    }
}

void CharacterSelecter::UpdateActionText(bool bought_, bool selected_, int price_, const std::string& name_) {
    if (actionText) actionText->SetText(ActionLabel(bought_, selected_, price_));
    if (nameText) nameText->SetText(name_);
}

void CharacterSelecter::BagFx(const Vec3& t) {
    if (!bagPs) return;
    // One particle system serves all heroes, so it is moved to the bag's place before it plays.
    bagPs->transform().SetPosition(t);
    bagPs->Play();
}

}  // namespace dw
