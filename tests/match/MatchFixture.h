// A headless map scene for the match tests: hero, HUD, camera rig, pools with tiny templates, driver.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "enemies/RagZomControl.h"
#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "match/ZombiePlan.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "player/FollowCam.h"
#include "player/PlayerScript.h"
#include "support/TestWorld.h"
#include "world/CoinScript.h"

namespace dw::test {

struct MatchConfig {
    int scene = 4;
    bool endless = false;
    int enemyAmount = 5;  // per zombie kind
    int coinAmount = 5;   // coins and red coins
    int pickupsEach = 2;  // ready-made power-ups per list
    int spawnPoints = 4;  // children of the driver
    bool canGrow = false;
    float frameTime = 1.0f / 60.0f;
};

// Pool names in fill order, as MyObjectPool::PoolAt reports them.
inline const std::array<std::string, 15> kTemplatePools = {
    "enemyBullet", "runner", "popo", "builder", "simple",  "punk", "citizen", "giant",
    "emo",         "beard",  "nerd", "cool",    "sheriff", "coin", "coinRed"};

// One template per pool; each clone is named after its pool so tests can tell kinds apart.
inline const Template& TemplateFor(const std::string& kind) {
    static std::vector<std::unique_ptr<Template>> all;
    for (const auto& t : all)
        if (t->Name() == kind) return *t;
    all.push_back(std::make_unique<Template>(kind, [kind](World& w) {
        GameObject* o = w.CreateObject(kind);
        const bool pickup = kind == "coin" || kind == "coinRed";
        if (pickup) {
            o->AddComponent<CoinScript>();
        } else if (kind != "enemyBullet") {
            o->tag = "Zombie";
            o->AddComponent<RagZomControl>()->startHealth = 100.0f;
        }
        return o;
    }));
    return *all.back();
}

class MatchWorld {
public:
    explicit MatchWorld(const MatchConfig& cfg = {}) : cfg_(cfg), tw_(WorldConfig{}, cfg.frameTime) {
        tw_->RegisterScene(cfg.scene, "MatchTest", [this](World& w) { Build(w); });
        tw_->LoadScene(cfg.scene);
    }

    TestWorld& tw() { return tw_; }
    World& world() { return tw_.world(); }
    void Frame() { tw_.Frame(); }
    void Frames(int n) { tw_.Frames(n); }
    void Queue(std::initializer_list<double> v) { tw_.QueueDraws(v); }

    // Zombies of every kind that are active and alive, in pool order.
    std::vector<GameObject*> Alive() const {
        std::vector<GameObject*> out;
        for (int i = 0; i < MyObjectPool::kPoolCount; ++i) {
            if (!MyObjectPool::IsEnemyPool(i)) continue;
            for (const Ref<GameObject>& r : *pool->PoolAt(i).list) {
                GameObject* o = r.Get();
                if (o && o->ActiveInHierarchy() && !o->GetComponent<RagZomControl>()->isDead)
                    out.push_back(o);
            }
        }
        return out;
    }
    void Kill(GameObject* zombie, bool countKill = true) {
        zombie->GetComponent<RagZomControl>()->Die(zombie->transform().Position(), 0.0f, 0.0f, countKill);
    }
    const MyObjectPool::List& List(const std::string& name) const {
        for (int i = 0; i < MyObjectPool::kPoolCount; ++i)
            if (pool->PoolAt(i).name == name) return *pool->PoolAt(i).list;
        static const MyObjectPool::List none;
        return none;
    }

    GameLogic* logic = nullptr;
    MyObjectPool* pool = nullptr;
    ZombiePlan* plan = nullptr;
    FollowCam* cam = nullptr;
    Animator* ui = nullptr;
    AudioSource* logicAudio = nullptr;
    AudioSource* camAudio = nullptr;
    Text *killText = nullptr, *waveText = nullptr, *remainText = nullptr, *timerText = nullptr;
    GameObject* chest = nullptr;
    GameObject* hero = nullptr;
    std::vector<GameObject*> spawnPoints;

private:
    Text* MakeText(World& w, const char* name, const char* initial) {
        Text* t = w.CreateObject(name)->AddComponent<Text>();
        t->SetText(initial);
        return t;
    }

    void Build(World& w) {
        hero = w.CreateObject("Hero");
        hero->tag = "Player";
        hero->AddComponent<PlayerScript>();
        hero->transform().SetPosition({2, 0, 3});
        GameObject* uiObject = w.CreateObject("UI");
        uiObject->tag = "UI";
        ui = uiObject->AddComponent<Animator>();
        GameObject* rig = w.CreateObject("CamBox");
        rig->tag = "CamBox";
        camAudio = rig->AddComponent<AudioSource>();
        cam = rig->AddComponent<FollowCam>();
        cam->zDie_1 = cam->zDie_2 = cam->zDie_3 = cam->zDie_4 =
            std::make_shared<AudioClip>("cry", 8000, std::vector<int16_t>(80));
        w.CreateObject("WCanvas")->tag = "WCanvas";
        killText = MakeText(w, "KillCount", "0");
        waveText = MakeText(w, "WaveTitle", "WAVE 1");
        remainText = MakeText(w, "Remaining", "");
        timerText = MakeText(w, "Timer", "");

        GameObject* pools = w.CreateObject("Pools");
        pool = pools->AddComponent<MyObjectPool>();
        plan = pools->AddComponent<ZombiePlan>();
        pool->canGrow = cfg_.canGrow;
        for (int i = 0; i < 15; ++i) {
            static constexpr TemplateRef MyObjectPool::*kTemplates[] = {
                &MyObjectPool::enemyBullet, &MyObjectPool::runner, &MyObjectPool::popo,
                &MyObjectPool::builder,     &MyObjectPool::simple, &MyObjectPool::punk,
                &MyObjectPool::citizen,     &MyObjectPool::giant,  &MyObjectPool::emo,
                &MyObjectPool::beard,       &MyObjectPool::nerd,   &MyObjectPool::cool,
                &MyObjectPool::sheriff,     &MyObjectPool::coin,   &MyObjectPool::coinRed};
            pool->*kTemplates[i] = &TemplateFor(kTemplatePools[static_cast<size_t>(i)]);
        }
        for (int* a : {&pool->pooledRunnerAmount, &pool->pooledPopoAmount, &pool->pooledBuilderAmount,
                       &pool->pooledSimpleAmount, &pool->pooledPunkAmount, &pool->pooledGiantAmount,
                       &pool->pooledCitizenAmount, &pool->pooledEmoAmount, &pool->pooledBeardAmount,
                       &pool->pooledNerdAmount, &pool->pooledCoolAmount, &pool->pooledSheriffAmount})
            *a = cfg_.enemyAmount;
        pool->pooledCoinAmount = pool->pooledCoinRedAmount = cfg_.coinAmount;
        const std::pair<MyObjectPool::List*, const char*> pickups[] = {{&pool->pooledXlr8, "xlr8"},
                                                                       {&pool->pooledShield, "shield"},
                                                                       {&pool->pooledBomb, "bomb"},
                                                                       {&pool->pooledHealth, "health"},
                                                                       {&pool->pooledSloMo, "sloMo"}};
        for (const auto& [list, name] : pickups) {
            for (int n = 0; n < cfg_.pickupsEach; ++n) {
                GameObject* p = w.CreateObject(name);
                p->AddComponent<CoinScript>();
                p->SetActive(false);
                list->emplace_back(p);
            }
        }

        chest = w.CreateObject("Chest");
        chest->SetActive(false);

        GameObject* driver = w.CreateObject("Driver");
        driver->tag = "GameController";
        logicAudio = driver->AddComponent<AudioSource>();
        logicAudio->clip = std::make_shared<AudioClip>("newWave", 8000, std::vector<int16_t>(80));
        logic = driver->AddComponent<GameLogic>();
        logic->IsEndless = cfg_.endless;
        logic->killCountText = killText;
        logic->waveText = waveText;
        logic->zomsRemain = remainText;
        logic->timerText = timerText;
        logic->coinChest = chest;
        logic->waveJingle = std::make_shared<AudioClip>("jingle", 8000, std::vector<int16_t>(80));
        for (int i = 1; i <= cfg_.spawnPoints; ++i) {
            GameObject* sp = w.CreateObject("SpawnPoint" + std::to_string(i), driver);
            sp->transform().SetLocalPosition({10.0f * static_cast<float>(i), 0.0f, 5.0f});
            spawnPoints.push_back(sp);
        }
    }

    MatchConfig cfg_;
    TestWorld tw_;
};

}  // namespace dw::test
