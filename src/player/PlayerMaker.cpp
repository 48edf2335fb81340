// The roster: ids to templates with their fall-backs, the armed hero, and coin saving.
#include "player/PlayerMaker.h"

#include <vector>

#include "menu/save/SaveOperations.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerScript.h"
#include "player/WeaponControl.h"
#include "player/WeaponRecord.h"

namespace dw {

Ref<PlayerMaker> PlayerMaker::maker;

void PlayerMaker::OnCreate() {
    // Only a root object is kept across loads; under a parent, the maker is left to its scene.
    if (!gameObject().Parent()) world().DontDestroyOnLoad(&gameObject());
    maker = this;
    if (skipScene) Invoke(&PlayerMaker::GoToMenu, kSkipDelay);
    LoadCoins();
    LoadExtra();
}

void PlayerMaker::GoToMenu() {
    world().LoadScene(kMenuScene);
}

TemplateRef PlayerMaker::SelectPlayer() const {
    // By hero shop id.
    const TemplateRef byId[kHeroCount] = {Handsome, Gamer,      girl_1,    girl_2,        basky,       magic,
                                          Doctor,   Slender,    Soldier,   SoldierWinter, skully,      Vorbax,
                                          emoBoy,   Terminator, Dude_pool, Woody,         Ghost_Racer, vampy,
                                          pumpy,    ppap,       mark,      jack,          santa,       elf};
    // The table follows shop ids, not the order of the header's members, so moving an entry
    // changes which hero an id builds. The fall-back keeps the index in range: 24 or -1 becomes 0,
    // Handsome.
    return byId[HeroIdInUse(currentPlayer)];
}

TemplateRef PlayerMaker::SelectWeapon() const {
    // By weapon shop id.
    const TemplateRef byId[kWeaponCount] = {BlackPistol, heavyPistol,   pixelGun, MiniShotGun,  ShotGun,
                                            ak47,        AssaultRifle,  G3,       RifleMachine, UZI,
                                            MiniUZI,     DoggyGun,      LaserGun, MachineGun,   GrenadeGun,
                                            Sniper,      RocketLauncher};
    // An id of 17 or -1 becomes 2, the pixel gun, so the index stays inside the table.
    return byId[WeaponIdInUse(currentWeapon)];
}

void PlayerMaker::SpawnHero(const Vec3& pos) {
    selectedPlayer = SelectPlayer();
    selectedWeapon = SelectWeapon();
    // Both templates are tested before anything is created, so a missing one leaves no half-built
    // hero behind.
    if (!selectedPlayer || !selectedWeapon) {
        Log::Warn("PlayerMaker: hero %d or weapon %d has no template; no hero spawned", currentPlayer,
                  currentWeapon);
        return;
    }
    World& w = world();
    GameObject* hero = w.Instantiate(selectedPlayer, pos, Quat(1, 0, 0, 0));
    GameObject* gun = w.Instantiate(selectedWeapon, pos, Quat(1, 0, 0, 0));
    // SetGun runs first, as its result picks the animation set. It also hangs the gun under the
    // hero's hand, which lets the next call reach the gun's meshes through the hero.
    SetAnimator(*hero, SetGun(*hero, *gun));
    ShowThroughCover(*hero);
    // Records the ids after the fall-backs, so the record names what was really built.
    WeaponRecord::Armed(HeroIdInUse(currentPlayer), WeaponIdInUse(currentWeapon));
}

void PlayerMaker::ShowThroughCover(GameObject& root) {
    std::vector<MeshRenderer*> meshes;
    root.GetComponentsInChildren(meshes, true);
    // Unlit parts (the muzzle flash) are light, not body: they stay hidden.
    for (MeshRenderer* m : meshes)
        if (!m->material.unlit) m->occludedTint = kCoverVeil;
}

int PlayerMaker::SetGun(GameObject& player, GameObject& gun) const {
    return AttachGun(player, gun);
}

int PlayerMaker::AttachGun(GameObject& player, GameObject& gun) {
    const PlayerScript* ps = player.GetComponent<PlayerScript>();
    const WeaponControl* wc = gun.GetComponent<WeaponControl>();
    // The parent comes first because the pose set below is local to the hand.
    if (ps && ps->hand) gun.transform().SetParent(ps->hand, false);
    // Without a WeaponControl there is no pose or type to read; SetAnimator ignores -1, so the
    // hero keeps its template's animation set.
    if (!wc) return -1;
    gun.transform().SetLocalPosition(wc->defPos);
    gun.transform().SetLocalRotation(EulerToQuat(wc->defRot));
    return wc->weaponType;
}

void PlayerMaker::SetAnimator(GameObject& player, int type) const {
    const AnimationSetRef* sets[] = {&small, &mid, &big, &heavy};
    // This test guards the array index below; an empty set for a valid type also changes nothing.
    if (type < 0 || type > 3) return;
    Animator* a = player.GetComponent<Animator>();
    if (a && *sets[type]) a->SetAnimationSet(*sets[type]);
}

void PlayerMaker::LoadCoins() {
    SaveOperations::LoadCoins(world().dataFolder(), MyMoney);
}

void PlayerMaker::LoadExtra() {
    SaveOperations::LoadExtra(world().dataFolder(), showRateOption);
}

void PlayerMaker::SaveCoins() {
    SaveOperations::SaveCoins(world().dataFolder(), MyMoney);
}

void PlayerMaker::SaveExtra() {
    SaveOperations::SaveExtra(world().dataFolder());
}

}  // namespace dw
