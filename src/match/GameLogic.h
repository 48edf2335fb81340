// The match driver: places the hero, runs the wave or endless spawn loop, counts kills, picks drops,
// shows the survival timer and stores the player's records at the hero's death.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/render/Texture.h"

namespace dw {

class Animator;
class AudioSource;
class Camera;
class FollowCam;
class Light;
class PlayerMaker;
class PlayerScript;
class Text;
class WeaponControl;

// On the object tagged "GameController". The spawn points are that object's descendants.
class GameLogic : public Behaviour {
public:
    static constexpr float kDropHeight = -9.127f;  // world y at which every pickup lands
    // The atmosphere draw: night up to kNightMax, evening up to kEveningMax, rain up to kRainMax.
    static constexpr int kNightMax = 24, kEveningMax = 34, kRainMax = 32;
    // Lightning: a flash lasts kFlashLength s; a pair's flashes are kDoubleFlashGap s apart, and
    // kQuietMin..kQuietMax whole seconds pass between pairs.
    static constexpr float kFlashLength = 0.1f, kDoubleFlashGap = 0.2f;
    static constexpr int kQuietMin = 6, kQuietMax = 15;
    static constexpr float kTechDiffDistance = 18.0f;  // units from the driver to the dead hero's body

    std::vector<Ref<Transform>>
        points;                     // own hierarchy, depth first, own transform at 0 (never a spawn point)
    Ref<Transform> player;          // the hero (tag "Player")
    int spawnCount = 0;             // spawned in this wave (endless: in the match)
    float timeBetweenSpawn = 0.0f;  // seconds between wave spawns; 0.3 from the first frame
    float timer = 0.0f;             // scaled seconds since the last wave spawn
    bool activated = true;          // the current wave is still spawning
    int diedZoms = 0;               // deaths reported in this wave (endless: in the match)
    int waveLength = 20;            // enemies of the current wave
    int difficulty = 1;             // designer: fixed wave-length growth per wave
    int waveNum = 1;
    Ref<Animator> uiAnim;                                      // HUD controller (tag "UI")
    Ref<FollowCam> fcam;                                       // camera rig (tag "CamBox")
    AudioSource* aud = nullptr;                                // own source; its clip is the new-wave sound
    int killCount = 0;                                         // kills credited to the hero
    Ref<Text> killCountText, waveText, zomsRemain, timerText;  // designer HUD texts
    Ref<PlayerMaker> pMaker;                        // the roster, when the map was started from the menu
    std::vector<Ref<Transform>> spawnPos;           // designer: hero start points, the first three used
    Ref<GameObject> techDiff;                       // designer: shown when the dead hero's body flew far away
    int collectedCoins = 0;                         // coin value picked up in this match
    Ref<Light> mainLight;                           // designer: the sun; its shadows follow the setting
    Ref<AudioSource> musicPlayer, AmbAudio;         // designer
    ClipRef blast, waveJingle, thunderClap, click;  // designer
    Color ambientEve, ambientNight;                 // designer ambient sky colours
    Ref<Light> day, evening;                        // designer key lights
    Ref<Light> thunder;                             // designer: the lightning flash, on its own object
    Ref<GameObject> nightFx, rainPs, snowPs;        // designer; snowPs only on snowy maps
    bool isPaused = false;
    Ref<GameObject> hudCanvas;                                 // designer: hidden while paused
    Ref<GameObject> coinChest;                                 // designer: the wave chest
    Ref<GameObject> specialWPN_1, specialWPN_2, specialWPN_3;  // designer
    TextureRef whiteTexture;                                   // designer: hit flash of the zombies
    Ref<PlayerScript> playerControl;
    Ref<Transform> playerRoot;             // the hero's ragdoll root, written by the hero
    Ref<WeaponControl> weaponCont;         // the hero's weapon, written by the hero
    bool IsEndless = false;                // designer: endless mode
    float endlessDelay = 1.0f;             // seconds between endless spawns
    int maxEndless = 40;                   // alive cap, both modes
    Ref<GameObject> EnemyWorldCanvas;      // the world-space canvas object of the health bars (tag "WCanvas")
    TemplateRef enemyHealthBar = nullptr;  // designer
    std::vector<Ref<Camera>> cams;         // designer: the three selectable cameras
    Ref<Camera> activeCamera;
    int camNum = 0;
    std::string niceTime;  // last survival timer text (endless); empty: none
    int thunderCount = 0;

    // Report figures (not part of the match rules): every spawn and every reported death of the match.
    int totalSpawned = 0;
    int totalDied = 0;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    // Leaving the match while paused (the pause panel's menu button) lifts the sound pause with it.
    void OnDeactivate() override;

    // Called by enemies and the hero.
    void KillCounter();
    void RemainCounter();
    void SpawnChest(const Vec3& pos);
    void SpawnCoin(const Vec3& pos);
    void SpawnPowerUp(const Vec3& pos);
    // What a dead enemy leaves at `pos` for its 1..100 drop roll: a coin, a power-up or nothing.
    void DropLoot(int roll, const Vec3& pos);
    void SaveStats();

    // Queries for the enemies.
    // Enemies of the current wave not yet reported dead (negative when extra deaths carried it past).
    int EnemiesLeftInWave() const { return waveLength - diedZoms; }
    void BlastSound();
    GameObject* GetSpecialWPN(int id) const;

    // Bound to controls and animation events by the scene.
    void ChangeCam();
    void ReloadWeapon();
    void ClickSound();
    void RemovePlayer();
    void SwitchOff();
    void DifficultyUpgrade();
    void CalculatePosition();
    void Pause();  // idempotent: the HUD hides, time and sounds stop
    void UnPause();
    void PauseBackButton();  // Pause when the back key went down in this frame

    // Scheduled-call targets.
    void SwitchOn();
    void EndlessZoms();
    void Speak();
    void SpawnChestNow();
    void Lightening();
    void ThunderOff();

    // Frame-step parts.
    void WaveControl();
    void SpawnZombie();
    void WaveClearFX();
    void Timer();
    void TechBeep();
    void BillboardUI();

    // Match settings and atmosphere. UpdateSettings draws one 1..100 value: up to 24 night, up to 34
    // evening, else day; up to 32 also rain. Endless maps stay as the scene has them (snow aside).
    void UpdateSettings();
    void SetTime(int rand);
    void SetWeather(int rand);
    void MakeEvening();
    void MakeNight();
    void MakeItRain();
    void MakeItSnow();

private:
    void CollectPoints();
    void ShowNumber(Text* text, int value);
    void ShowRemaining();
    void PlaceDrop(GameObject* pickup, const Vec3& pos);
    void FollowHero(GameObject* effect);

    char timerBuf_[32] = {};  // the timer text last shown
};

}  // namespace dw
