// The persistent roster and wallet: chosen hero and weapon ids, the coin balance, and the hero builder.
#pragma once

#include <string_view>

#include "platform/anim/AnimationSet.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace dw {

class GameObject;

// On the root object named "PlayerMaker", which survives scene loads. The templates and animation
// sets are designer values that content fills in.
class PlayerMaker : public Behaviour {
public:
    static Ref<PlayerMaker> maker;  // the single instance, set on creation

    int currentPlayer = 0;  // hero id chosen in the hero shop
    int currentWeapon = 0;  // weapon id chosen in the shops
    // The 24 hero templates, in the roster's order.
    TemplateRef emoBoy = nullptr, Vorbax = nullptr, Terminator = nullptr, Handsome = nullptr, Gamer = nullptr,
                Doctor = nullptr, Slender = nullptr, Soldier = nullptr, SoldierWinter = nullptr,
                girl_1 = nullptr, girl_2 = nullptr, skully = nullptr, basky = nullptr, magic = nullptr,
                Dude_pool = nullptr, Woody = nullptr, Ghost_Racer = nullptr, jack = nullptr, mark = nullptr,
                pumpy = nullptr, vampy = nullptr, ppap = nullptr, santa = nullptr, elf = nullptr;
    // The 17 weapon templates, in the roster's order.
    TemplateRef pixelGun = nullptr, ak47 = nullptr, heavyPistol = nullptr, ShotGun = nullptr,
                MiniShotGun = nullptr, BlackPistol = nullptr, AssaultRifle = nullptr, G3 = nullptr,
                RifleMachine = nullptr, UZI = nullptr, MiniUZI = nullptr, DoggyGun = nullptr,
                GrenadeGun = nullptr, LaserGun = nullptr, Sniper = nullptr, MachineGun = nullptr,
                RocketLauncher = nullptr;
    // Hero animation sets for weapon types 0 to 3.
    AnimationSetRef small, mid, big, heavy;
    TemplateRef selectedPlayer = nullptr;  // hero template used by the last SpawnHero
    TemplateRef selectedWeapon = nullptr;  // weapon template used by the last SpawnHero
    int MyMoney = 0;                       // coin balance
    bool skipScene = false;                // the maker's scene moves on to the main menu by itself
    bool showRateOption = true;            // the settings screen still offers the rate button

    static constexpr int kHeroCount = 24, kWeaponCount = 17;
    static constexpr int kFallbackWeapon = 2;  // the pixel gun's id
    static constexpr int kMenuScene = 2;
    static constexpr float kSkipDelay = 1.0f;

    void OnCreate() override;

    // Builds the chosen hero (tagged "Player") with the chosen weapon in its hand at `pos`.
    void SpawnHero(const Vec3& pos);
    // The hero template for currentPlayer; any id outside 0..23 gives Handsome.
    TemplateRef SelectPlayer() const;
    // The weapon template for currentWeapon; any id outside 0..16 gives pixelGun.
    TemplateRef SelectWeapon() const;
    // Puts `gun` in the hero's hand at its designer pose; returns its weaponType.
    int SetGun(GameObject& player, GameObject& gun) const;
    // The hero's animation set for weapon type 0..3; any other type keeps the template's set.
    void SetAnimator(GameObject& player, int type) const;
    void GoToMenu();
    // The coin bank ("/Bank.panda") and the rate-offer flag ("/Extra.panda"); loaded on creation.
    void LoadCoins();
    void LoadExtra();
    void SaveCoins();
    void SaveExtra();

    // SetGun without a maker: the scene-placed hero of a map opened directly.
    static int AttachGun(GameObject& player, GameObject& gun);
    // The hero and what it holds show through roofs, walls and crowds that hide them from the camera,
    // as a pale veil: every lit mesh under `root`, also the ones switched off for now.
    static void ShowThroughCover(GameObject& root);
    static constexpr Color kCoverVeil{0.55f, 0.8f, 1.0f, 0.45f};
    // The ids SpawnHero really builds, after the fall-backs.
    static int HeroIdInUse(int id) { return id >= 0 && id < kHeroCount ? id : 0; }
    static int WeaponIdInUse(int id) { return id >= 0 && id < kWeaponCount ? id : kFallbackWeapon; }
};

}  // namespace dw
