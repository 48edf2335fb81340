// Pre-made enemies, enemy bullets, coins and power-ups of a map scene, reused instead of created in play.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace dw {

class GameObject;

// A pooled object is free exactly when it is not active in the hierarchy; taking one does not mark
// it, the taker activates it and the object deactivates itself when done.
class MyObjectPool : public Behaviour {
public:
    using List = std::vector<Ref<GameObject>>;

    static Ref<MyObjectPool> myPool;  // the one instance of the map scene, set on creation

    bool canGrow = false;  // an exhausted template pool clones one more on request

    // Template pools: template, amount made on the first frame, the made objects.
    TemplateRef enemyBullet = nullptr;
    int pooledEnemyBulletAmount = 10;
    List pooledEnemyBullets;
    TemplateRef runner = nullptr;
    int pooledRunnerAmount = 5;
    List pooledRunner;
    TemplateRef popo = nullptr;
    int pooledPopoAmount = 5;
    List pooledPopo;
    TemplateRef builder = nullptr;
    int pooledBuilderAmount = 5;
    List pooledBuilder;
    TemplateRef simple = nullptr;
    int pooledSimpleAmount = 5;
    List pooledSimple;
    TemplateRef punk = nullptr;
    int pooledPunkAmount = 5;
    List pooledPunk;
    TemplateRef giant = nullptr;
    int pooledGiantAmount = 5;
    List pooledGiant;
    TemplateRef citizen = nullptr;
    int pooledCitizenAmount = 5;
    List pooledCitizen;
    TemplateRef emo = nullptr;
    int pooledEmoAmount = 5;
    List pooledEmo;
    TemplateRef beard = nullptr;
    int pooledBeardAmount = 5;
    List pooledBeard;
    TemplateRef nerd = nullptr;
    int pooledNerdAmount = 5;
    List pooledNerd;
    TemplateRef cool = nullptr;
    int pooledCoolAmount = 5;
    List pooledCool;
    TemplateRef sheriff = nullptr;
    int pooledSheriffAmount = 5;
    List pooledSheriff;  // scenes 6 and 8 only
    TemplateRef coin = nullptr;
    int pooledCoinAmount = 5;
    List pooledCoin;
    TemplateRef coinRed = nullptr;
    int pooledCoinRedAmount = 5;
    List pooledCoinRed;

    // Ready-made inactive pickups placed by the scene; these lists never grow.
    List pooledXlr8, pooledBomb, pooledHealth, pooledSloMo, pooledShield;

    void OnCreate() override;
    void OnFirstFrame() override;

    // Each returns the first free object of its list, or (template pools with canGrow) a new clone
    // appended to the list, or nullptr.
    GameObject* GetEnemyBullet();
    GameObject* GetRunner();
    GameObject* GetPopo();
    GameObject* GetBuilder();
    GameObject* GetSimple();
    GameObject* GetPunk();
    GameObject* GetGiant();
    GameObject* GetCitizen();
    GameObject* GetNerd();
    GameObject* GetCool();
    GameObject* GetEmo();
    GameObject* GetBeard();
    GameObject* GetSheriff();  // nullptr outside scenes 6 and 8
    GameObject* GetCoin();
    GameObject* GetCoinRed();
    GameObject* GetXlr8();
    GameObject* GetShield();
    GameObject* GetBomb();
    GameObject* GetHealth();
    GameObject* GetSloMo();

    // Pools by name, in fill order, for reports and tools.
    struct Pool {
        std::string_view name;
        const List* list;
    };
    static constexpr int kPoolCount = 20;          // 15 template pools and 5 pickup lists
    static constexpr int kTemplatePoolCount = 15;  // pools 0 to 14 in fill order are made from templates
    Pool PoolAt(int index) const;
    // The designer fields of pool `index` in fill order, for scene builders that set pools up in a
    // loop; nullptr out of range (the template and amount exist for the template pools only).
    TemplateRef* TemplateAt(int index);
    int* AmountAt(int index);
    List* ListAt(int index);
    // Pools 1 to 12 in fill order are the twelve zombie kinds.
    static bool IsEnemyPool(int index) { return index >= 1 && index <= 12; }
    static int FreeCount(const List& list);

    // The first free object of a list, or nullptr; destroyed entries are skipped.
    static GameObject* FirstFree(const List& list);

private:
    GameObject* Take(List& list, TemplateRef tmpl);
    bool filled_ = false;
    bool hasSheriffPool_ = false;
};

}  // namespace dw
