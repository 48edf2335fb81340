// The rail yard as its designer set up the match: sheriffs in its pools, the slower enemy bullets, its
// placed enemies on the mesh, and an overcast day whose
// pale sky the haze fades into, with its own evening and floodlit night.
#include <gtest/gtest.h>

#include <vector>

#include "content/scenes/Map6Layout.h"
#include "enemies/Dog.h"
#include "enemies/DroneControl.h"
#include "enemies/EnemyController.h"
#include "enemies/UFOController.h"
#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "match/Tags.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "player/Bull.h"
#include "support/CatalogScene.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

constexpr int kRailYard = 6;

struct Map6 {
    Map6() : scene(tw.world(), kRailYard) {
        logic = tw->FindWithTag(tags::kGameController)->GetComponent<GameLogic>();
        // Played endless the match keeps the scene's own daylight whatever the draw; the tests call
        // each change of the time of day themselves.
        logic->IsEndless = true;
        tw.Frame();
    }
    TestWorld tw;
    CatalogScene scene;
    GameLogic* logic = nullptr;
};

TEST(Map6Match, ThePoolsHoldFiveSheriffsAndTheEnemyBulletsFlySlower) {
    Map6 m;
    ASSERT_NE(MyObjectPool::myPool, nullptr);
    MyObjectPool& pool = *MyObjectPool::myPool;
    EXPECT_EQ(pool.pooledSheriff.size(), 5u);
    // Taken one by one (the taker activates), five come out and the sixth request finds none.
    int taken = 0;
    while (GameObject* s = pool.GetSheriff()) {
        s->SetActive(true);
        if (++taken > 10) break;
    }
    EXPECT_EQ(taken, 5);
    ASSERT_FALSE(pool.pooledEnemyBullets.empty());
    for (const Ref<GameObject>& b : pool.pooledEnemyBullets) {
        const Bull* bull = b->GetComponent<Bull>();
        ASSERT_NE(bull, nullptr);
        EXPECT_FLOAT_EQ(bull->weaponSpeed, Bull::kEnemySpeedSlow);
    }
}

TEST(Map6Match, PlacedEnemiesStandOnTheMeshAndTheSaucerHangsOverTheGoodsYard) {
    Map6 m;
    std::vector<Dog*> dogs;
    std::vector<DroneControl*> drones;
    std::vector<EnemyController*> ghouls;
    std::vector<UFOController*> saucers;
    m.tw->FindObjectsOfType(dogs);
    m.tw->FindObjectsOfType(drones);
    m.tw->FindObjectsOfType(ghouls);
    m.tw->FindObjectsOfType(saucers);
    ASSERT_EQ(dogs.size(), 2u);
    ASSERT_EQ(drones.size(), 2u);
    ASSERT_EQ(ghouls.size(), 1u);
    ASSERT_EQ(saucers.size(), 1u);
    for (Dog* d : dogs) EXPECT_TRUE(d->agent->IsOnNavMesh());
    for (DroneControl* d : drones) EXPECT_TRUE(d->agent->IsOnNavMesh());
    EXPECT_TRUE(ghouls[0]->agent->IsOnNavMesh());
    const float above = saucers[0]->transform().Position().y - Map6Layout::kGroundY;
    EXPECT_GT(above, 2.5f) << "over the wagons' roofs";
}

TEST(Map6Match, TheOvercastDayHasItsPaleSkyAndEveningAndNightLookTheirOwn) {
    Map6 m;
    GameLogic& g = *m.logic;
    struct Look {
        Color fog, background;
    };
    auto look = [&] {
        m.tw.Frame();
        return Look{RenderSettings::fogColor, g.cams[0]->clearColor};
    };
    const Look day = look();
    // A grey sky: no channel far from the others, unlike the city block's blue.
    EXPECT_LT(day.fog.b - day.fog.r, 0.12f);
    EXPECT_GT(day.fog.r + day.fog.g + day.fog.b, 1.8f) << "bright enough to read the far wagons";
    EXPECT_EQ(day.fog, day.background) << "the yard fades into its sky";
    g.MakeEvening();
    const Look eve = look();
    EXPECT_GT(eve.fog.r, eve.fog.b + 0.15f) << "a warm evening sky";
    EXPECT_EQ(eve.fog, eve.background);
    g.MakeNight();
    const Look night = look();
    EXPECT_LT(night.fog.r + night.fog.g + night.fog.b, 0.4f) << "a dark sky";
    // At night the floodlight masts light the yard round each of them.
    RenderSystem* render = m.tw->GetSystem<RenderSystem>();
    int lit = 0;
    for (const Vec2& mast : Map6Layout::kMasts) {
        for (const Light* l : render->Lights()) {
            if (l->type != LightType::Point) continue;
            const Vec3 p = l->transform().Position();
            lit += glm::length(Vec2(p.x - mast.x, p.z - mast.y)) < 0.5f;
        }
    }
    EXPECT_EQ(lit, static_cast<int>(std::size(Map6Layout::kMasts)));
}

}  // namespace
}  // namespace dw::test
