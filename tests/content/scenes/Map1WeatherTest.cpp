// Map 1's atmosphere as its designer wired it: each time of day changes the lights, the ambient and the
// sky the player sees; rain falls around the hero; lightning lights the block; music follows the setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/GameLogic.h"
#include "match/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "support/CatalogScene.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

constexpr int kMap1 = 4;

struct Map1 {
    Map1() : scene(tw.world(), kMap1) {
        logic = tw->FindWithTag(tags::kGameController)->GetComponent<GameLogic>();
        // Played endless the match keeps the scene's own daylight, whatever the draw: the tests
        // then call each change themselves.
        logic->IsEndless = true;
        tw.Frame();
        render = tw->GetSystem<RenderSystem>();
    }
    // The light a spot on the ground gets: the ambient plus every active light's intensity-weighted
    // colour (sun and moon in full, lamps and the flash by their range).
    Vec3 LightAt(const Vec3& p) {
        tw.Frame();
        const Color a = RenderSettings::ambientLight;
        Vec3 sum{a.r, a.g, a.b};
        for (const Light* l : render->Lights()) {
            float w = l->intensity;
            if (l->type == LightType::Point)
                w *= std::max(0.0f, 1.0f - Distance(l->transform().Position(), p) / l->range);
            sum += w * Vec3(l->color.r, l->color.g, l->color.b);
        }
        return sum;
    }
    static float Sum(const Vec3& c) { return c.x + c.y + c.z; }
    TestWorld tw;
    CatalogScene scene;
    GameLogic* logic = nullptr;
    RenderSystem* render = nullptr;
};

TEST(Map1Weather, TheDriverHoldsEveryAtmosphereObjectAndTheSunIsTheDay) {
    Map1 m;
    GameLogic& g = *m.logic;
    ASSERT_TRUE(g.mainLight && g.day && g.evening && g.thunder && g.nightFx && g.rainPs);
    EXPECT_EQ(g.day.Get(), g.mainLight.Get());
    EXPECT_EQ(g.day->gameObject().name, names::kSun);
    EXPECT_EQ(g.snowPs.Get(), nullptr) << "map 1 never snows";
    EXPECT_TRUE(g.thunderClap && g.musicPlayer && g.AmbAudio);
    EXPECT_EQ(g.techDiff.Get(), nullptr) << "the block's corners are beyond the far-flung reach";
}

TEST(Map1Weather, EveningAndNightEachLookTheirOwnAndTheNightIsDarkButLit) {
    Map1 m;
    GameLogic& g = *m.logic;
    const Vec3 square{0, GameLogic::kDropHeight, 0};
    const Vec3 kerb{3.55f, GameLogic::kDropHeight, 7.5f};  // by a street lamp
    struct Look {
        Vec3 square;
        float kerb;
        Color fog, background;
    };
    auto look = [&] {
        const Vec3 sq = m.LightAt(square);
        const float kb = Map1::Sum(m.LightAt(kerb));
        return Look{sq, kb, RenderSettings::fogColor, g.cams[0]->clearColor};
    };
    const Look day = look();
    g.MakeEvening();
    const Look eve = look();
    g.MakeNight();
    const Look night = look();

    EXPECT_GT(eve.square.x / eve.square.z, 1.2f * day.square.x / day.square.z) << "a warmer light";
    EXPECT_NE(eve.fog, day.fog) << "the evening sky";
    EXPECT_GT(eve.fog.r, eve.fog.b) << "a warm evening sky";
    const float daySum = Map1::Sum(day.square), nightSum = Map1::Sum(night.square);
    EXPECT_LT(nightSum, 0.6f * daySum) << "night is dark";
    EXPECT_GT(nightSum, 0.2f * daySum) << "but the figures stay readable";
    EXPECT_GT(night.kerb, 1.3f * nightSum) << "street lamps light the kerbs";
    EXPECT_LT(night.fog.r + night.fog.g + night.fog.b, 0.5f) << "a dark sky";
    EXPECT_EQ(night.fog, night.background) << "streets fade into the sky";
    EXPECT_EQ(eve.fog, eve.background);
}

TEST(Map1Weather, RainFallsAroundTheHeroAndLightningLightsTheBlock) {
    Map1 m;
    GameLogic& g = *m.logic;
    const Vec3 square{0, GameLogic::kDropHeight, 0};
    const float before = Map1::Sum(m.LightAt(square));
    g.MakeItRain();
    const float flash = Map1::Sum(m.LightAt(square));
    EXPECT_GT(flash, before * 1.5f) << "the flash lights the square";
    m.tw.Seconds(1.0);
    ParticleSystem* drops = g.rainPs->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(drops, nullptr);
    ASSERT_GT(drops->ParticleCount(), 100);
    const Vec3 hero = g.player->Position();
    int near = 0;
    for (const Particle& p : drops->Particles()) {
        const Vec3 at = drops->WorldPosition(p);
        near += std::fabs(at.x - hero.x) < 12.0f && std::fabs(at.z - hero.z) < 15.0f &&
                at.y > GameLogic::kDropHeight - 1.5f && at.y < hero.y + 6.5f;
    }
    EXPECT_EQ(near, drops->ParticleCount())
        << "drops fall over the hero, below the camera, down to the street";
    EXPECT_TRUE(g.rainPs->GetComponent<AudioSource>()->IsPlaying()) << "rain is heard";
}

}  // namespace
}  // namespace dw::test
