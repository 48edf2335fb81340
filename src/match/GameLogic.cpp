// The match driver's spawn loop, wave flow, counters, drops, timer, records and scene-wired operations.
#include "match/GameLogic.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "enemies/PlacedEnemyReport.h"
#include "match/AtmosphereReport.h"
#include "match/InGameProgress.h"
#include "match/MatchReport.h"
#include "match/MyObjectPool.h"
#include "match/PlayWatch.h"
#include "match/Tags.h"
#include "match/ZombiePlan.h"
#include "menu/ads/Advertisements.h"
#include "menu/save/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"
#include "player/FollowCam.h"
#include "player/PlayerMaker.h"
#include "player/PlayerScript.h"
#include "player/WeaponControl.h"
#include "world/CoinScript.h"

namespace dw {

namespace {

using PoolGetter = GameObject* (MyObjectPool::*)();

struct PowerUpRow {
    int lo, hi;  // inclusive range of the 1..100 draw
    PoolGetter get;
    bool inEndless;  // endless matches never drop health
};
// The ranges must cover 1 to 100 without gaps or overlaps, because SpawnPowerUp stops at the first
// row that matches. The widths are the chances in percent: 19, 20, 20, 25 and 16.
constexpr PowerUpRow kPowerUps[] = {
    {1, 19, &MyObjectPool::GetXlr8, true},    {20, 39, &MyObjectPool::GetShield, true},
    {40, 59, &MyObjectPool::GetBomb, true},   {60, 84, &MyObjectPool::GetHealth, false},
    {85, 100, &MyObjectPool::GetSloMo, true},
};

// A dead enemy's drop roll (1..100): a coin up to coinMax, a power-up up to powerUpMax, else nothing.
struct DropRow {
    bool endless;
    int coinMax, powerUpMax;
};
// One row per mode, with cumulative limits. Out of 100 rolls a wave match gives 54 coins, 20
// power-ups and 26 times nothing; an endless match gives 79, 15 and 6.
constexpr DropRow kDrops[] = {
    {false, 54, 74},
    {true, 79, 94},
};

// Stored records are plain ints; a long career must not wrap them negative.
int SaturatingAdd(int a, int b) {
    // The sum is formed in 64 bits, where two ints cannot overflow, and only then clamped back to
    // the int range.
    const long long s = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(s, INT_MIN, INT_MAX));
}

// Drops take the height kDropHeight wherever the enemy died, so a body in the air or on a slope
// does not move the pickup up or down.
Vec3 DropPoint(const Vec3& pos) {
    return {pos.x, GameLogic::kDropHeight, pos.z};
}

}  // namespace

// ---- creation and first frame ---------------------------------------------------------------

void GameLogic::OnCreate() {
    MatchReport::Register();
    AtmosphereReport::Register();
    PlacedEnemyReport::Register();
    PlayWatch::Attach(gameObject());
    World& w = world();
    // Started from the menu: the roster builds the chosen hero at one of the start points.
    if (GameObject* makerObject = w.Find(names::kPlayerMaker)) {
        pMaker = makerObject->GetComponent<PlayerMaker>();
        const int i = Random::Range(0, 2);
        PlayerMaker* m = pMaker.Get();
        // An index beyond the list, or an empty entry, yields null, and then no hero is spawned
        // from the roster here.
        Transform* start = i >= 0 && i < static_cast<int>(spawnPos.size())
                               ? spawnPos[static_cast<size_t>(i)].Get()
                               : nullptr;
        if (m && start) {
            const Vec3 pos = start->Position();
            m->SpawnHero(pos);
            // The offset has to be taken before the first point is moved, or it would be zero.
            // With the first point at x 0, the chosen one at x 10 and the rig at x -3, the rig
            // ends at x 7.
            if (Transform* first = spawnPos.empty() ? nullptr : spawnPos[0].Get()) {
                // The camera rig is placed for the first start point; it keeps its framing of the
                // hero, whichever point the hero starts at.
                if (GameObject* rig = w.FindWithTag(tags::kCamBox))
                    rig->transform().SetPosition(rig->transform().Position() + (pos - first->Position()));
                first->SetPosition(pos);
            }
        }
    }
    // Looked up only after the roster has spawned its hero, so that the tag search can find it. A
    // hero placed in the scene is found the same way.
    if (GameObject* hero = w.FindWithTag(tags::kPlayer)) {
        player = &hero->transform();
        playerControl = hero->GetComponent<PlayerScript>();
    }
    if (GameObject* ui = w.FindWithTag(tags::kUI)) uiAnim = ui->GetComponent<Animator>();
    if (GameObject* rig = w.FindWithTag(tags::kCamBox)) fcam = rig->GetComponent<FollowCam>();
    EnemyWorldCanvas = w.FindWithTag(tags::kWCanvas);
}

void GameLogic::OnFirstFrame() {
    activeCamera = Camera::Main();
    aud = GetComponent<AudioSource>();
    // The spawn points must be gathered before the spawn calls below are scheduled, since the
    // endless one starts with no delay.
    CollectPoints();
    timeBetweenSpawn = 0.3f;
    // Endless matches spawn straight from a repeating call. Wave matches instead poll SwitchOn
    // once a second, and the spawning itself is paced by WaveControl in the frame step.
    if (IsEndless) {
        InvokeRepeating(&GameLogic::EndlessZoms, 0.0f, endlessDelay);
        if (Text* t = waveText.Get()) t->gameObject().SetActive(false);
    } else {
        InvokeRepeating(&GameLogic::SwitchOn, 5.0f, 1.0f);
    }
    ShowNumber(zomsRemain.Get(), waveLength);
    UpdateSettings();
    // Every match start lets the menu offer gift videos again.
    if (Advertisements* ads = Advertisements::GlobalAds.Get()) ads->GiftAd_Num = 0;
    // A map that has a snow effect assigned always snows, independently of the roll made in
    // UpdateSettings.
    if (snowPs) MakeItSnow();
}

void GameLogic::CollectPoints() {
    // Own transform first, then descendants depth first; inactive subtrees are left out.
    points.clear();
    // The stack replaces recursion. Children are pushed in reverse so that the first child is
    // popped first, and skipping an inactive object skips its whole subtree because its children
    // are never pushed. Entry 0 is the driver itself, which SpawnZombie relies on.
    std::vector<GameObject*> stack;
    stack.push_back(&gameObject());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        points.emplace_back(&o->transform());
        const auto& kids = o->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
}

// ---- frame step ---------------------------------------------------------------------------

void GameLogic::OnFrame() {
    if (!IsEndless) WaveControl();
    TechBeep();
    // The back key pauses; so does losing the window, as a phone or desktop game does.
    if (Input::GetBackDown() || Input::FocusLost()) Pause();
    if (IsEndless) Timer();
    BillboardUI();
}

void GameLogic::WaveControl() {
    if (!activated) return;
    timer += Time::DeltaTime();
    // The timer restarts from zero instead of keeping the excess, so a long frame yields one
    // zombie and not a burst.
    if (timer > timeBetweenSpawn) {
        timer = 0.0f;
        SpawnZombie();
    }
}

void GameLogic::EndlessZoms() {
    SpawnZombie();
}

void GameLogic::SpawnZombie() {
    const int n = static_cast<int>(points.size());
    // The max keeps the range valid when there are no child points. With n = 1 the draw is 1,
    // which fails the index < n test below, so nothing spawns.
    const int index = Random::Range(1, std::max(1, n - 1));  // 0 is the driver itself
    Transform* point = index >= 1 && index < n ? points[static_cast<size_t>(index)].Get() : nullptr;
    if (!point) return;
    // Spawned minus died is the number alive: 30 spawned and 12 died leaves 18. Despite its name,
    // the limit applies to wave matches too.
    if (spawnCount - diedZoms >= maxEndless) return;  // alive cap

    ZombiePlan* plan = ZombiePlan::zPlan.Get();
    GameObject* enemy = nullptr;
    if (plan) enemy = IsEndless ? plan->EndlessWave() : plan->ForWave(waveNum);
    if (!enemy) return;  // the next tick tries again

    // The enemy is moved before it is activated, so whatever runs on activation already finds it
    // at its spawn point.
    enemy->transform().SetPosition(point->Position());
    enemy->SetActive(true);
    ++spawnCount;
    ++totalSpawned;
    // The last zombie of the wave is out, so WaveControl stops. diedZoms keeps counting until
    // SwitchOn sees the whole wave dead; only then is it reset.
    if (!IsEndless && spawnCount == waveLength) {
        activated = false;
        spawnCount = 0;
    }
}

void GameLogic::SwitchOn() {
    // At least, not exactly, waveLength: deaths of enemies no wave spawned (dogs) can carry the
    // count past waveLength between two polls, and the wave must still end.
    if (activated || diedZoms < waveLength) return;
    activated = true;
    // Each wave builds on the previous length: 10 zombies, difficulty 3 and a draw of 2 make 15.
    // The length and the cleared death count must both be set before ShowRemaining, which displays
    // their difference.
    waveLength = waveLength + difficulty + Random::Range(0, 4);
    diedZoms = 0;
    if (aud) aud->Play();
    ++waveNum;
    if (Text* t = waveText.Get()) {
        char buf[24];
        const int len = std::snprintf(buf, sizeof buf, "WAVE %d", waveNum);
        // snprintf reports an encoding error as a negative length, which must not become a huge
        // size_t.
        t->SetText(std::string_view(buf, static_cast<size_t>(std::max(0, len))));
    }
    ShowRemaining();
    WaveClearFX();
}

void GameLogic::WaveClearFX() {
    if (Animator* a = uiAnim.Get()) a->SetTrigger("WaveClear");
    if (FollowCam* c = fcam.Get()) c->SlowMO(1.0f);
    if (aud && waveJingle) aud->PlayOneShot(waveJingle);
    Invoke(&GameLogic::Speak, 1.0f);
}

void GameLogic::Speak() {
    if (FollowCam* c = fcam.Get()) c->PlayerSpeak();
}

// ---- counters -------------------------------------------------------------------------------

void GameLogic::ShowNumber(Text* text, int value) {
    if (!text) return;
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    text->SetText(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

void GameLogic::ShowRemaining() {
    // Extra deaths can outrun the wave's count; the HUD never shows a negative remainder.
    ShowNumber(zomsRemain.Get(), std::max(0, waveLength - diedZoms));
}

// Counts a kill for the score and then passes the death on to RemainCounter. A death must
// therefore go through one of the two, not both, or the wave would lose two zombies for one.
void GameLogic::KillCounter() {
    ++killCount;
    ShowNumber(killCountText.Get(), killCount);
    RemainCounter();
}

// Deaths that earn no kill come here directly: they advance the wave but leave killCount alone.
void GameLogic::RemainCounter() {
    ++diedZoms;
    ++totalDied;
    if (!IsEndless) ShowRemaining();
}

// ---- drops -----------------------------------------------------------------------------------

void GameLogic::SpawnChest(const Vec3& pos) {
    // Passes only when the counted deaths equal the wave's length, so the death has to be counted
    // before this is called.
    if (IsEndless || diedZoms != waveLength) return;
    GameObject* chest = coinChest.Get();
    if (!chest) return;
    // The place is fixed at the moment of death; the chest appears there three seconds later.
    chest->transform().SetPosition(DropPoint(pos));
    Invoke(&GameLogic::SpawnChestNow, 3.0f);
}

void GameLogic::SpawnChestNow() {
    if (GameObject* chest = coinChest.Get()) chest->SetActive(true);
}

void GameLogic::PlaceDrop(GameObject* pickup, const Vec3& pos) {
    const Vec3 p = DropPoint(pos);
    pickup->transform().SetPosition(p);
    // Both the position and iniPos are set before activation, so a reused pickup does not start
    // with the place of its previous drop.
    if (CoinScript* cs = pickup->GetComponent<CoinScript>()) cs->iniPos = p;
    pickup->SetActive(true);
}

void GameLogic::SpawnCoin(const Vec3& pos) {
    const int r = Random::Range(1, 10);
    MyObjectPool* pool = MyObjectPool::myPool.Get();
    if (!pool) return;
    // Draws of 1 to 8 give the ordinary coin, higher ones the red coin.
    GameObject* c = r <= 8 ? pool->GetCoin() : pool->GetCoinRed();
    if (c) PlaceDrop(c, pos);
}

void GameLogic::SpawnPowerUp(const Vec3& pos) {
    const int r = Random::Range(1, 100);
    MyObjectPool* pool = MyObjectPool::myPool.Get();
    if (!pool) return;
    for (const PowerUpRow& row : kPowerUps) {
        if (r < row.lo || r > row.hi) continue;
        // An excluded row ends the search without a new draw, so in an endless match a draw of 60
        // to 84 drops nothing.
        if (IsEndless && !row.inEndless) return;
        if (GameObject* p = (pool->*row.get)()) PlaceDrop(p, pos);
        return;
    }
}

// The roll comes from the caller, on the 1 to 100 scale of kDrops. A roll of 60 is a power-up in a
// wave match and a coin in an endless one.
void GameLogic::DropLoot(int roll, const Vec3& pos) {
    for (const DropRow& row : kDrops) {
        if (row.endless != IsEndless) continue;
        if (roll <= row.coinMax) {
            SpawnCoin(pos);
        } else if (roll <= row.powerUpMax) {
            SpawnPowerUp(pos);
        }
        return;
    }
}

// ---- timer and records -----------------------------------------------------------------------

void GameLogic::Timer() {
    const double t = Time::TimeSinceSceneLoad();
    const long long minutes = static_cast<long long>(std::floor(t / 60.0));
    // The seconds are what is left after whole minutes: 125.7 s gives 2 minutes and 5 seconds,
    // shown as 02:05.
    const long long seconds = static_cast<long long>(std::floor(t - static_cast<double>(minutes) * 60.0));
    char buf[sizeof timerBuf_];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, seconds);
    // Assigned only when the shown second changes, so the frame loop does not churn strings.
    if (std::strcmp(buf, timerBuf_) == 0) return;
    std::memcpy(timerBuf_, buf, sizeof buf);
    niceTime.assign(timerBuf_);
    if (Text* text = timerText.Get()) text->SetText(niceTime);
}

// Adds this match's kills and waves to the stored totals on every call, so it must run once per
// match. The records, by contrast, change only when beaten.
void GameLogic::SaveStats() {
    const Prefs::Batch batch;  // records and totals land in one write
    const int highestKills = Prefs::GetInt(prefkeys::kHighestKills, 0);
    const int highestWaves = Prefs::GetInt(prefkeys::kHighestWaves, 0);
    const int totalKills = Prefs::GetInt(prefkeys::kTotalKills, 0);
    const int totalWaves = Prefs::GetInt(prefkeys::kTotalWaves, 0);
    const int highestKillsT = Prefs::GetInt(prefkeys::kHighestKillsT, 0);
    const int maxTime = Prefs::GetInt(prefkeys::kMaxTime, 0);
    // The two modes keep separate kill records, and only endless matches record a survival time.
    if (IsEndless) {
        if (killCount > highestKillsT) Prefs::SetInt(prefkeys::kHighestKillsT, killCount);
        const float t = static_cast<float>(Time::TimeSinceSceneLoad());
        // The time is stored in whole seconds, 125.7 becoming 125. The 2.0e9 limit keeps the float
        // inside the int range, where the conversion is defined.
        if (t > static_cast<float>(maxTime))
            Prefs::SetInt(prefkeys::kMaxTime, static_cast<int>(std::min(t, 2.0e9f)));
    } else if (killCount > highestKills) {
        Prefs::SetInt(prefkeys::kHighestKills, killCount);
    }
    if (waveNum > highestWaves) Prefs::SetInt(prefkeys::kHighestWaves, waveNum);
    Prefs::SetInt(prefkeys::kTotalKills, SaturatingAdd(totalKills, killCount));
    Prefs::SetInt(prefkeys::kTotalWaves, SaturatingAdd(totalWaves, waveNum));
}

// ---- operations for other components and the scene's controls --------------------------------

void GameLogic::BlastSound() {
    if (aud && blast) aud->PlayOneShot(blast);
}

// Callers must expect null, both for an id outside 1 to 3 and for a slot whose object is unset or
// gone.
GameObject* GameLogic::GetSpecialWPN(int id) const {
    switch (id) {
        case 1:
            return specialWPN_1.Get();
        case 2:
            return specialWPN_2.Get();
        case 3:
            return specialWPN_3.Get();
        default:
            return nullptr;
    }
}

void GameLogic::ChangeCam() {
    // Cycles 0, 1, 2 and back to 0. All listed cameras are switched off first so that the chosen
    // one is the only one of them drawing.
    camNum = camNum + 1 >= 3 ? 0 : camNum + 1;
    for (const Ref<Camera>& c : cams) {
        if (Camera* cam = c.Get()) cam->SetEnabled(false);
    }
    Camera* chosen =
        camNum < static_cast<int>(cams.size()) ? cams[static_cast<size_t>(camNum)].Get() : nullptr;
    if (!chosen) return;
    chosen->SetEnabled(true);
    // BillboardUI turns the enemies' health bars by activeCamera, so it has to follow the switch.
    activeCamera = chosen;
}

void GameLogic::ReloadWeapon() {
    if (WeaponControl* wc = weaponCont.Get()) wc->Reload();
}

void GameLogic::ClickSound() {
    if (aud && click) aud->PlayOneShot(click);
}

void GameLogic::RemovePlayer() {
    if (Transform* p = player.Get()) p->gameObject().SetActive(false);
    if (GameObject* progress = world().FindWithTag(tags::kProgress)) {
        if (InGameProgress* ig = progress->GetComponent<InGameProgress>()) ig->CoinDoubler = false;
    }
    // pMaker is set only if OnCreate found the maker object by name; otherwise the shared instance
    // is used to save the coins.
    PlayerMaker* m = pMaker.Get();
    if (!m) m = PlayerMaker::maker.Get();
    if (m) m->SaveCoins();
}

// Ends the spawning of the current wave but leaves the SwitchOn poll running, so the next wave
// still starts once enough deaths are counted.
void GameLogic::SwitchOff() {
    activated = false;
    spawnCount = 0;
}

// Applies the same growth as SwitchOn without starting a wave. The number on screen is not redrawn
// here.
void GameLogic::DifficultyUpgrade() {
    waveLength += difficulty + Random::Range(0, 4);
}

void GameLogic::CalculatePosition() {
    Transform* p = player.Get();
    if (!p) return;
    // Only x and z are taken from the hero; the driver keeps its own height. The spawn points are
    // its descendants, so they travel along.
    Vec3 pos = transform().Position();
    const Vec3 hero = p->Position();
    pos.x = hero.x;
    pos.z = hero.z;
    transform().SetPosition(pos);
}

void GameLogic::Pause() {
    // OnFrame calls this on every frame in which the window lacks focus. The guard keeps the menu
    // trigger and the sound switch from being repeated.
    if (isPaused) return;
    if (Animator* a = uiAnim.Get()) a->SetTrigger("PauseIn");
    isPaused = true;
    if (GameObject* hud = hudCanvas.Get()) hud->SetActive(false);
    Time::SetTimeScale(0.0f);
    // The camera hub's sources, and through the listener every other sound, those started while
    // paused too.
    if (FollowCam* c = fcam.Get()) c->PauseSound(true);
    AudioListener::pause = true;
}

void GameLogic::PauseBackButton() {
    if (Input::GetBackDown()) Pause();
}

void GameLogic::UnPause() {
    if (!isPaused) return;
    if (Animator* a = uiAnim.Get()) a->SetTrigger("PauseOut");
    isPaused = false;
    if (GameObject* hud = hudCanvas.Get()) hud->SetActive(true);
    Time::SetTimeScale(1.0f);
    if (FollowCam* c = fcam.Get()) c->PauseSound(false);
    AudioListener::pause = false;
}

void GameLogic::OnDeactivate() {
    // The listener's pause flag is static and outlives this object. Leaving a match from the pause
    // menu would otherwise keep the next scene silent.
    if (isPaused) AudioListener::pause = false;
}

// ---- atmosphere ------------------------------------------------------------------------------

void GameLogic::TechBeep() {
    PlayerScript* pc = playerControl.Get();
    Transform* root = playerRoot.Get();
    GameObject* note = techDiff.Get();
    // Goes on only when the hero's health is below 1, so a living hero never triggers the note.
    if (!pc || !root || !note || pc->health >= 1.0f) return;
    // Measured from playerRoot to this driver. The check on the note's state avoids activating it
    // again on every frame.
    if (glm::distance(root->Position(), transform().Position()) > kTechDiffDistance &&
        !note->ActiveInHierarchy())
        note->SetActive(true);
}

void GameLogic::BillboardUI() {
    GameObject* canvas = EnemyWorldCanvas.Get();
    Camera* cam = activeCamera.Get();
    if (!canvas || !cam) return;
    Transform& t = canvas->transform();
    // The target is the canvas position plus the camera's forward direction, not the camera
    // itself. The canvas thus stays parallel to the view plane, and bars at the screen's edge are
    // not turned inwards.
    t.LookAt(t.Position() + cam->transform().Forward(), cam->transform().Up());
}

void GameLogic::UpdateSettings() {
    InGameProgress* progress = nullptr;
    if (GameObject* p = world().FindWithTag(tags::kProgress)) progress = p->GetComponent<InGameProgress>();
    // Without a progress record (a map opened directly) the scene's own settings stay.
    if (progress) {
        if (Light* sun = mainLight.Get())
            sun->shadows = progress->IsShadowOn ? LightShadows::Hard : LightShadows::None;
        // With music off, the ambient source is switched on in its place. With music on, the
        // ambient source stays as the scene set it.
        if (progress->IsMusicOn) {
            if (AudioSource* m = musicPlayer.Get()) m->SetEnabled(true);
        } else {
            if (AudioSource* m = musicPlayer.Get()) m->SetEnabled(false);
            if (AudioSource* a = AmbAudio.Get()) a->SetEnabled(true);
        }
    }
    // One roll decides both time and weather, so they are linked: a roll within both kNightMax and
    // kRainMax gives a rainy night.
    const int r = Random::Range(1, 100);
    if (IsEndless) return;  // endless maps play in daylight and dry
    SetTime(r);
    SetWeather(r);
}

void GameLogic::SetTime(int rand) {
    // The limits are cumulative and must be tested in this order: evening gets the rolls above
    // kNightMax up to kEveningMax, and higher rolls leave the scene's daylight.
    if (rand <= kNightMax) {
        MakeNight();
    } else if (rand <= kEveningMax) {
        MakeEvening();
    }
}

void GameLogic::SetWeather(int rand) {
    if (rand <= kRainMax) MakeItRain();
}

void GameLogic::MakeEvening() {
    // AtmosphereReport reads the time of day back from these lights, so evening must have the day
    // light off and the evening light on.
    if (Light* l = day.Get()) l->SetEnabled(false);
    if (Light* l = evening.Get()) l->SetEnabled(true);
    RenderSettings::ambientLight = ambientEve;
}

void GameLogic::MakeNight() {
    if (Light* l = day.Get()) l->SetEnabled(false);
    if (Light* l = evening.Get()) l->SetEnabled(false);
    RenderSettings::ambientLight = ambientNight;
    // AtmosphereReport takes the active night effects as a sign of night, even before it looks at
    // the lights.
    if (GameObject* fx = nightFx.Get()) fx->SetActive(true);
}

void GameLogic::MakeItRain() {
    FollowHero(rainPs.Get());
    // The light's object has to be active before the first flash, because Lightening toggles only
    // the light component on it. Lightening then reschedules itself, so this one call keeps the
    // flashes coming.
    if (Light* l = thunder.Get()) l->gameObject().SetActive(true);
    Lightening();
}

void GameLogic::MakeItSnow() {
    FollowHero(snowPs.Get());
}

void GameLogic::Lightening() {
    if (Light* l = thunder.Get()) l->SetEnabled(true);
    Invoke(&GameLogic::ThunderOff, kFlashLength);
    // Flash 1 stands alone and is followed by a pause. Flash 2 claps, flash 3 follows after
    // kDoubleFlashGap without sound, then comes the next pause, so the later pairs are 2 and 3, 4
    // and 5, and so on.
    ++thunderCount;
    // Odd flashes start a pause; even ones clap and bring the silent second flash of the pair.
    if (thunderCount % 2 == 1) {
        Invoke(&GameLogic::Lightening, static_cast<float>(Random::Range(kQuietMin, kQuietMax)));
    } else {
        Invoke(&GameLogic::Lightening, kDoubleFlashGap);
        if (aud && thunderClap) aud->PlayOneShot(thunderClap);
    }
}

void GameLogic::ThunderOff() {
    if (Light* l = thunder.Get()) l->SetEnabled(false);
}

void GameLogic::FollowHero(GameObject* effect) {
    if (!effect) return;
    // Activated before the hero is looked up, so without a hero the effect still shows at its
    // place in the scene.
    effect->SetActive(true);
    Transform* hero = player.Get();
    if (!hero) return;
    // The effect keeps its own height above the ground and is centred on the hero in x and z only.
    Vec3 pos = effect->transform().Position();
    const Vec3 h = hero->Position();
    pos.x = h.x;
    pos.z = h.z;
    effect->transform().SetPosition(pos);
    // Parented after it has been placed, with the world position kept, so the effect moves with
    // the hero from here on and is hidden when the hero's object is deactivated.
    effect->transform().SetParent(hero, true);
}

}  // namespace dw
