// The pool fill on the first frame and the first-free getters.
#include "match/MyObjectPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace dw {

// Set by OnCreate; a pool created later replaces the earlier one here. Readers check Get() for
// null, as the run report does.
Ref<MyObjectPool> MyObjectPool::myPool;

namespace {

// Pointers to members instead of addresses let one constant table serve whichever instance applies
// it with this->*.
struct TemplatePool {
    std::string_view name;
    TemplateRef MyObjectPool::*tmpl;
    int MyObjectPool::*amount;
    MyObjectPool::List MyObjectPool::*list;
};

// Fill order; the sheriff pool is made only in the scenes that use it.
constexpr TemplatePool kFillOrder[] = {
    {"enemyBullet", &MyObjectPool::enemyBullet, &MyObjectPool::pooledEnemyBulletAmount,
     &MyObjectPool::pooledEnemyBullets},
    {"runner", &MyObjectPool::runner, &MyObjectPool::pooledRunnerAmount, &MyObjectPool::pooledRunner},
    {"popo", &MyObjectPool::popo, &MyObjectPool::pooledPopoAmount, &MyObjectPool::pooledPopo},
    {"builder", &MyObjectPool::builder, &MyObjectPool::pooledBuilderAmount, &MyObjectPool::pooledBuilder},
    {"simple", &MyObjectPool::simple, &MyObjectPool::pooledSimpleAmount, &MyObjectPool::pooledSimple},
    {"punk", &MyObjectPool::punk, &MyObjectPool::pooledPunkAmount, &MyObjectPool::pooledPunk},
    {"citizen", &MyObjectPool::citizen, &MyObjectPool::pooledCitizenAmount, &MyObjectPool::pooledCitizen},
    {"giant", &MyObjectPool::giant, &MyObjectPool::pooledGiantAmount, &MyObjectPool::pooledGiant},
    {"emo", &MyObjectPool::emo, &MyObjectPool::pooledEmoAmount, &MyObjectPool::pooledEmo},
    {"beard", &MyObjectPool::beard, &MyObjectPool::pooledBeardAmount, &MyObjectPool::pooledBeard},
    {"nerd", &MyObjectPool::nerd, &MyObjectPool::pooledNerdAmount, &MyObjectPool::pooledNerd},
    {"cool", &MyObjectPool::cool, &MyObjectPool::pooledCoolAmount, &MyObjectPool::pooledCool},
    {"sheriff", &MyObjectPool::sheriff, &MyObjectPool::pooledSheriffAmount, &MyObjectPool::pooledSheriff},
    {"coin", &MyObjectPool::coin, &MyObjectPool::pooledCoinAmount, &MyObjectPool::pooledCoin},
    {"coinRed", &MyObjectPool::coinRed, &MyObjectPool::pooledCoinRedAmount, &MyObjectPool::pooledCoinRed},
};
// Zero-based row of "sheriff" in kFillOrder. It must move with that row: the asserts below compare
// only lengths, so a reordered table would compile and the fill would skip the wrong pool.
constexpr int kSheriffSlot = 12;

// These lists have no template or amount here, so the fill leaves them alone.
struct PickupList {
    std::string_view name;
    MyObjectPool::List MyObjectPool::*list;
};
// Indices continue after the template rows: with 15 of those, xlr8 is 15 and shield is 19.
constexpr PickupList kPickups[] = {
    {"xlr8", &MyObjectPool::pooledXlr8},     {"bomb", &MyObjectPool::pooledBomb},
    {"health", &MyObjectPool::pooledHealth}, {"sloMo", &MyObjectPool::pooledSloMo},
    {"shield", &MyObjectPool::pooledShield},
};

static_assert(std::size(kFillOrder) == MyObjectPool::kTemplatePoolCount);
static_assert(std::size(kFillOrder) + std::size(kPickups) == MyObjectPool::kPoolCount);

// Tied to the build order: moving a scene in the build list means changing these indices too.
bool SceneHasSheriffs(int buildIndex) {
    return buildIndex == 6 || buildIndex == 8;
}

}  // namespace

void MyObjectPool::OnCreate() {
    myPool = this;
}

// Walks kFillOrder once, building up to the set amount of inactive copies per row. Rows are
// independent, so one that is skipped or cut short does not stop the next.
void MyObjectPool::OnFirstFrame() {
    World& w = world();
    hasSheriffPool_ = SceneHasSheriffs(w.ActiveSceneIndex());
    for (int i = 0; i < static_cast<int>(std::size(kFillOrder)); ++i) {
        const TemplatePool& p = kFillOrder[i];
        List& list = this->*p.list;
        // Cleared before the sheriff check, so a skipped pool ends up empty instead of keeping
        // earlier entries.
        list.clear();
        if (i == kSheriffSlot && !hasSheriffPool_) continue;
        const TemplateRef t = this->*p.tmpl;
        const int amount = this->*p.amount;
        // Also guards the cast below: an amount of -1 would become a huge size_t in reserve.
        if (!t || amount <= 0) continue;
        list.reserve(static_cast<size_t>(amount));
        for (int n = 0; n < amount; ++n) {
            // Built where the pool stands, so bodies and agents start at a valid place.
            GameObject* o = w.Instantiate(t, transform().Position(), transform().Rotation());
            // A failed build ends this row only; the copies already made stay usable.
            if (!o) break;
            // Inactive is what marks an object as free; left active, it would count as in use.
            o->SetActive(false);
            list.emplace_back(o);
        }
    }
    // Set last, so a Take that runs during the fill still gets null.
    filled_ = true;
}

// Nothing is marked as taken here: an object stays free until the caller activates it. Two calls
// in a row without activation return the same object. Entries whose object is gone are skipped,
// and an inactive parent also makes an object free.
GameObject* MyObjectPool::FirstFree(const List& list) {
    for (const Ref<GameObject>& r : list) {
        GameObject* o = r.Get();
        if (o && !o->ActiveInHierarchy()) return o;
    }
    return nullptr;
}

// Uses the same test as FirstFree, so a count above 0 means FirstFree would find an object.
int MyObjectPool::FreeCount(const List& list) {
    int n = 0;
    for (const Ref<GameObject>& r : list) {
        const GameObject* o = r.Get();
        if (o && !o->ActiveInHierarchy()) ++n;
    }
    return n;
}

// Joins both tables under one index. For example, 16 is past the 15 template rows, so it reads
// kPickups[1], "bomb". An index out of range gives a default Pool.
MyObjectPool::Pool MyObjectPool::PoolAt(int index) const {
    constexpr int templates = static_cast<int>(std::size(kFillOrder));
    if (index < 0 || index >= kPoolCount) return {};
    if (index < templates) return {kFillOrder[index].name, &(this->*kFillOrder[index].list)};
    const PickupList& p = kPickups[index - templates];
    return {p.name, &(this->*p.list)};
}

// Hands out the address of the member itself, so a write through it changes what the fill and
// later growth build. Pickup indices give null.
TemplateRef* MyObjectPool::TemplateAt(int index) {
    if (index < 0 || index >= kTemplatePoolCount) return nullptr;
    return &(this->*kFillOrder[index].tmpl);
}

// The fill reads the amount and growth does not, so a change after the fill leaves the list as it
// is.
int* MyObjectPool::AmountAt(int index) {
    if (index < 0 || index >= kTemplatePoolCount) return nullptr;
    return &(this->*kFillOrder[index].amount);
}

// Covers pickup lists too, unlike TemplateAt and AmountAt. Entries added to a template list before
// the fill are lost when it clears the list; pickup entries stay.
MyObjectPool::List* MyObjectPool::ListAt(int index) {
    if (index < 0 || index >= kPoolCount) return nullptr;
    if (index < kTemplatePoolCount) return &(this->*kFillOrder[index].list);
    return &(this->*kPickups[index - kTemplatePoolCount].list);
}

// Reuses a free object first and builds a new one only when none is left and canGrow is set.
// Callers must expect null.
GameObject* MyObjectPool::Take(List& list, TemplateRef tmpl) {
    // Before the fill there is nothing to hand out, and growth waits for the fill too.
    if (!filled_) return nullptr;
    if (GameObject* o = FirstFree(list)) return o;
    if (!canGrow || !tmpl) return nullptr;
    // Returned as built: active if the template builds it active.
    GameObject* o = world().Instantiate(tmpl, transform().Position(), transform().Rotation());
    // The new object joins the list for good, so the pool keeps its larger size and can reuse the
    // object once it is inactive.
    if (o) list.emplace_back(o);
    return o;
}

GameObject* MyObjectPool::GetEnemyBullet() {
    return Take(pooledEnemyBullets, enemyBullet);
}
GameObject* MyObjectPool::GetRunner() {
    return Take(pooledRunner, runner);
}
GameObject* MyObjectPool::GetPopo() {
    return Take(pooledPopo, popo);
}
GameObject* MyObjectPool::GetBuilder() {
    return Take(pooledBuilder, builder);
}
GameObject* MyObjectPool::GetSimple() {
    return Take(pooledSimple, simple);
}
GameObject* MyObjectPool::GetPunk() {
    return Take(pooledPunk, punk);
}
GameObject* MyObjectPool::GetGiant() {
    return Take(pooledGiant, giant);
}
GameObject* MyObjectPool::GetCitizen() {
    return Take(pooledCitizen, citizen);
}
GameObject* MyObjectPool::GetNerd() {
    return Take(pooledNerd, nerd);
}
GameObject* MyObjectPool::GetCool() {
    return Take(pooledCool, cool);
}
GameObject* MyObjectPool::GetEmo() {
    return Take(pooledEmo, emo);
}
GameObject* MyObjectPool::GetBeard() {
    return Take(pooledBeard, beard);
}
GameObject* MyObjectPool::GetSheriff() {
    // The flag matters beyond the fill: with canGrow set, Take would find the empty list and build
    // sheriffs in scenes that should have none.
    return hasSheriffPool_ ? Take(pooledSheriff, sheriff) : nullptr;
}
GameObject* MyObjectPool::GetCoin() {
    return Take(pooledCoin, coin);
}
GameObject* MyObjectPool::GetCoinRed() {
    return Take(pooledCoinRed, coinRed);
}

// Designer-filled pickup lists never grow.
GameObject* MyObjectPool::GetXlr8() {
    // Skips Take and its filled_ check, so this works before the fill as well. Null means no
    // listed pickup is free.
    return FirstFree(pooledXlr8);
}
GameObject* MyObjectPool::GetShield() {
    return FirstFree(pooledShield);
}
GameObject* MyObjectPool::GetBomb() {
    return FirstFree(pooledBomb);
}
GameObject* MyObjectPool::GetHealth() {
    return FirstFree(pooledHealth);
}
GameObject* MyObjectPool::GetSloMo() {
    return FirstFree(pooledSloMo);
}

}  // namespace dw
