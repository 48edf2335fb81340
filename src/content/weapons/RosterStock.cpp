// The roster's templates come from the hero and weapon tables, its animation sets from the humanoid
// clips.
#include "content/weapons/RosterStock.h"

#include "content/heroes/HeroKinds.h"
#include "content/rig/HumanoidAnimations.h"
#include "content/weapons/WeaponKinds.h"
#include "match/Tags.h"
#include "platform/core/World.h"
#include "player/PlayerMaker.h"

namespace dw {

// Two tables pair each roster field with the name its template is looked up by. The compiler
// checks the fields but not the strings, so renaming a gun in the weapon table must be repeated
// here.
void RosterStock::Fill(PlayerMaker& m) {
    // A pointer to member lets one loop fill fields that have nothing in common but their type.
    struct Slot {
        TemplateRef PlayerMaker::*field;
        const char* name;
    };
    const Slot heroes[] = {
        {&PlayerMaker::emoBoy, "emoBoy"},
        {&PlayerMaker::Vorbax, "Vorbax"},
        {&PlayerMaker::Terminator, "Terminator"},
        {&PlayerMaker::Handsome, "Handsome"},
        {&PlayerMaker::Gamer, "Gamer"},
        {&PlayerMaker::Doctor, "Doctor"},
        {&PlayerMaker::Slender, "Slender"},
        {&PlayerMaker::Soldier, "Soldier"},
        {&PlayerMaker::SoldierWinter, "SoldierWinter"},
        {&PlayerMaker::girl_1, "girl_1"},
        {&PlayerMaker::girl_2, "girl_2"},
        {&PlayerMaker::skully, "skully"},
        {&PlayerMaker::basky, "basky"},
        {&PlayerMaker::magic, "magic"},
        {&PlayerMaker::Dude_pool, "Dude_pool"},
        {&PlayerMaker::Woody, "Woody"},
        {&PlayerMaker::Ghost_Racer, "Ghost_Racer"},
        {&PlayerMaker::jack, "jack"},
        {&PlayerMaker::mark, "mark"},
        {&PlayerMaker::pumpy, "pumpy"},
        {&PlayerMaker::vampy, "vampy"},
        {&PlayerMaker::ppap, "ppap"},
        {&PlayerMaker::santa, "santa"},
        {&PlayerMaker::elf, "elf"},
    };
    // The slots receive references to shared templates; nothing is instantiated here.
    for (const Slot& s : heroes) m.*s.field = HeroKinds::TemplateFor(s.name);
    const Slot weapons[] = {
        {&PlayerMaker::pixelGun, "pixelGun"},
        {&PlayerMaker::ak47, "ak47"},
        {&PlayerMaker::heavyPistol, "heavyPistol"},
        {&PlayerMaker::ShotGun, "ShotGun"},
        {&PlayerMaker::MiniShotGun, "MiniShotGun"},
        {&PlayerMaker::BlackPistol, "BlackPistol"},
        {&PlayerMaker::AssaultRifle, "AssaultRifle"},
        {&PlayerMaker::G3, "G3"},
        {&PlayerMaker::RifleMachine, "RifleMachine"},
        {&PlayerMaker::UZI, "UZI"},
        {&PlayerMaker::MiniUZI, "MiniUZI"},
        {&PlayerMaker::DoggyGun, "DoggyGun"},
        {&PlayerMaker::GrenadeGun, "GrenadeGun"},
        {&PlayerMaker::LaserGun, "LaserGun"},
        {&PlayerMaker::Sniper, "Sniper"},
        {&PlayerMaker::MachineGun, "MachineGun"},
        {&PlayerMaker::RocketLauncher, "RocketLauncher"},
    };
    // WeaponKinds::TemplateFor returns null for a name it does not know, so a misspelt entry
    // leaves its slot empty without an error.
    for (const Slot& s : weapons) m.*s.field = WeaponKinds::TemplateFor(s.name);
    // The set numbers 0 to 3 follow the weaponType column of the gun table: pistols are type 0,
    // and the machine gun and rocket launcher are type 3.
    m.small = HumanoidAnimations::WeaponSet(0);
    m.mid = HumanoidAnimations::WeaponSet(1);
    m.big = HumanoidAnimations::WeaponSet(2);
    m.heavy = HumanoidAnimations::WeaponSet(3);
}

// Each call creates another roster object, with no check for an existing one, so the caller
// decides when one is needed. The world that created the object owns it; the returned pointer does
// not.
PlayerMaker* RosterStock::Make(World& w) {
    GameObject* o = w.CreateObject(names::kPlayerMaker);
    PlayerMaker* m = o->AddComponent<PlayerMaker>();
    Fill(*m);
    return m;
}

}  // namespace dw
