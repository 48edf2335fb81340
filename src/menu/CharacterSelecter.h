// The hero and map shop of the main menu: the turntable of heroes, buying and selecting a hero, the
// map list's buy-then-launch buttons, and the hand-over of the choice to the roster.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace dw {

class AudioSource;
class GameObject;
class HeroShopId;
class MapId;
class MenuManager;
class ParticleSystem;
class Text;
class UIControl;

class CharacterSelecter : public Behaviour {
public:
    std::vector<Ref<GameObject>> herores;  // position = hero id; each carries a HeroShopId
    std::vector<Ref<GameObject>> Weapons;  // position = weapon id
    std::vector<Ref<MapId>> maps;          // position = map index
    int currentId = 0;                     // hero shown
    int selectedHeroId = 0;
    int selectedWeaponId = 0;
    HeroShopId* heroId = nullptr;  // the shown hero's entry
    Ref<Text> actionText;
    Ref<Text> moneyText;
    Ref<Text> nameText;
    Ref<GameObject> buyCanvas;  // shown when the coins do not cover a price
    ClipRef cheer;
    ClipRef selectSound;
    AudioSource* aud = nullptr;
    Ref<ParticleSystem> bagPs;
    Ref<UIControl> uiMan;
    Ref<MenuManager> menuMan;
    float h = 0.0f;  // turn of the last frame, degrees

    static constexpr float kTurnRate = 50.0f;  // degrees per pixel-second of swipe
    // Spun hard, the turntable makes its hero dizzy: the recent turning (each degree fading away over
    // about kSpinMemory seconds) reaching kDizzyTurn, two full turns. Calm again below a quarter of it.
    static constexpr float kDizzyTurn = 720.0f, kSpinMemory = 1.0f;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override { Rotate(); }

    void LoadHeroes();
    void LoadCurWPN();
    void LoadMaps();
    void SaveHeroes();
    void SaveMaps();
    void SetWeaponAndPlayer();
    void Rotate();
    void ChangeHero(bool next_);
    void ActionButton();
    void BackButton();
    void MapActionButton(int id_);
    void UpdateActionText(bool bought_, bool selected_, int price_, const std::string& name_);
    void BagFx(const Vec3& t);

    // "Buy N Coins", "Selected" or "Select".
    static std::string ActionLabel(bool bought, bool selected, int price);

private:
    HeroShopId* HeroAt(int id) const;
    void ShowHero(int id, bool shown);
    int HeroCount() const { return static_cast<int>(herores.size()); }
    Vec2 lastMouse_{0, 0};
    bool mouseDragging_ = false;
    float spin_ = 0.0f;  // recent turning, degrees
    bool dizzy_ = false;
};

}  // namespace dw
