// A headless map scene for the match and zombie tests: hero, HUD, camera rig, world canvas, pools,
// coin chest and the match driver with its spawn points. What differs per suite (templates, sounds,
// physics, frame time) comes in through MapConfig.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "match/Tags.h"
#include "match/ZombiePlan.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/FollowCam.h"
#include "player/PlayerScript.h"
#include "support/TestWorld.h"

namespace dw::test {

// A short silent clip, for sounds a test only checks by identity.
inline ClipRef SilentClip(const char* name) {
    return std::make_shared<AudioClip>(name, 8000, std::vector<int16_t>(80));
}

struct MapConfig {
    int scene = 4;
    bool endless = false;
    float frameTime = 1.0f / 60.0f;
    bool physics = false;     // physics with earth gravity, installed before the scene loads
    bool zombiePlan = false;  // a ZombiePlan beside the pools
    Vec3 heroPosition{2, 0, 3};
    std::vector<Vec3> spawnPoints;  // local positions of the driver's children
    ClipRef cry, squish, blast;     // the camera rig's sounds (cry: all four zombie cries)
    // Sets the pools' templates, amounts and ready-made pickups.
    std::function<void(World&, MyObjectPool&)> fillPools;
    // Anything else the driver needs before it wakes.
    std::function<void(GameLogic&)> setUpLogic;
};

class MapWorld {
public:
    explicit MapWorld(MapConfig cfg) : cfg_(std::move(cfg)), tw_(WorldConfig{}, cfg_.frameTime) {
        if (cfg_.physics) {
            PhysicsSystem::Install(tw_.world());
            Physics::SetGravity({0, -9.81f, 0});
        }
        tw_->RegisterScene(cfg_.scene, "MapTest", [this](World& w) { Build(w); });
        tw_->LoadScene(cfg_.scene);
    }

    TestWorld& tw() { return tw_; }
    World& world() { return tw_.world(); }
    void Frame() { tw_.Frame(); }
    void Frames(int n) { tw_.Frames(n); }
    void Seconds(double s) { tw_.Seconds(s); }
    void Queue(std::initializer_list<double> v) { tw_.QueueDraws(v); }

    GameLogic* logic = nullptr;
    MyObjectPool* pool = nullptr;
    ZombiePlan* plan = nullptr;
    FollowCam* cam = nullptr;
    Animator* ui = nullptr;
    AudioSource* logicAudio = nullptr;
    AudioSource* camAudio = nullptr;
    Text *killText = nullptr, *waveText = nullptr, *remainText = nullptr, *timerText = nullptr;
    GameObject* chest = nullptr;
    GameObject* heroObject = nullptr;
    PlayerScript* heroScript = nullptr;
    GameObject* canvas = nullptr;
    std::vector<GameObject*> spawnPoints;

private:
    static Text* MakeText(World& w, const char* name, const char* initial) {
        Text* t = w.CreateObject(name)->AddComponent<Text>();
        t->SetText(initial);
        return t;
    }

    void Build(World& w) {
        heroObject = w.CreateObject("Hero");
        heroObject->tag = tags::kPlayer;
        heroScript = heroObject->AddComponent<PlayerScript>();
        heroObject->transform().SetPosition(cfg_.heroPosition);
        GameObject* uiObject = w.CreateObject(tags::kUI);
        uiObject->tag = tags::kUI;
        ui = uiObject->AddComponent<Animator>();
        GameObject* rig = w.CreateObject(tags::kCamBox);
        rig->tag = tags::kCamBox;
        camAudio = rig->AddComponent<AudioSource>();
        cam = rig->AddComponent<FollowCam>();
        cam->zDie_1 = cam->zDie_2 = cam->zDie_3 = cam->zDie_4 = cfg_.cry ? cfg_.cry : SilentClip("cry");
        if (cfg_.squish) cam->squish = cfg_.squish;
        if (cfg_.blast) cam->blast = cfg_.blast;
        canvas = w.CreateObject("EnemyWorldCanvas");
        canvas->tag = tags::kWCanvas;
        canvas->AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
        killText = MakeText(w, "KillCount", "0");
        waveText = MakeText(w, "WaveTitle", "WAVE 1");
        remainText = MakeText(w, "Remaining", "");
        timerText = MakeText(w, "Timer", "");

        GameObject* pools = w.CreateObject("Pools");
        pool = pools->AddComponent<MyObjectPool>();
        if (cfg_.zombiePlan) plan = pools->AddComponent<ZombiePlan>();
        if (cfg_.fillPools) cfg_.fillPools(w, *pool);

        chest = w.CreateObject("Chest");
        chest->SetActive(false);

        GameObject* driver = w.CreateObject("Driver");
        driver->tag = tags::kGameController;
        logicAudio = driver->AddComponent<AudioSource>();
        logicAudio->clip = SilentClip("newWave");
        logic = driver->AddComponent<GameLogic>();
        logic->IsEndless = cfg_.endless;
        logic->killCountText = killText;
        logic->waveText = waveText;
        logic->zomsRemain = remainText;
        logic->timerText = timerText;
        logic->coinChest = chest;
        logic->waveJingle = SilentClip("jingle");
        if (cfg_.setUpLogic) cfg_.setUpLogic(*logic);
        for (size_t i = 0; i < cfg_.spawnPoints.size(); ++i) {
            GameObject* sp = w.CreateObject("SpawnPoint" + std::to_string(i + 1), driver);
            sp->transform().SetLocalPosition(cfg_.spawnPoints[i]);
            spawnPoints.push_back(sp);
        }
    }

    MapConfig cfg_;
    TestWorld tw_;
};

}  // namespace dw::test
