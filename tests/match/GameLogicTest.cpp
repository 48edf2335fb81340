// The match driver: spawn loop and alive cap, wave polls, counters and HUD texts, chest, drops, timer,
// records.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "match/GameLogic.h"
#include "match/MatchFixture.h"
#include "platform/core/Prefs.h"

namespace dw::test {
namespace {

double Now(MatchWorld& m) {
    return m.world().clock().Time();
}

// Steps whole frames as long as the next frame still ends at or before `t`.
void StepUntil(MatchWorld& m, double t) {
    while (Now(m) + m.tw().frameTime() <= t) m.Frame();
}

// The tolerance absorbs float rounding, so positions that went through a transform still count as
// equal.
bool NearVec(const Vec3& a, const Vec3& b) {
    return glm::distance(a, b) < 1e-4f;
}

// ---- spawn loop --------------------------------------------------------------------------------

struct SpawnRateCase {
    float timeScale;
    // At normal speed seven frames sum to 0.28 s and the eighth to 0.32 s, hence 8. At scale 0.4 a
    // frame adds 0.016 s: 18 frames give 0.288 s and 19 give 0.304 s.
    int framesPerSpawn;  // at 0.04 s frames: the first frame whose summed scaled time exceeds 0.3 s
};
class WaveSpawnRate : public ::testing::TestWithParam<SpawnRateCase> {};

TEST_P(WaveSpawnRate, Wave1SpawnsTwentyOnePerThreeTenthsOfScaledTime) {
    MatchWorld m({.enemyAmount = 20, .frameTime = 0.04f});
    // The camera and the hero's set-up own the time scale in a match; here the test sets it.
    m.cam->SetEnabled(false);
    m.hero->GetComponent<PlayerScript>()->SetEnabled(false);
    m.world().clock().timeScale = GetParam().timeScale;
    const int per = GetParam().framesPerSpawn;
    // Both sides are cut to whole numbers the same way, so a zombie still standing on its spawn
    // point finds its pair. Height is left out of the comparison.
    std::set<std::pair<int, int>> pointXZ;
    for (GameObject* sp : m.spawnPoints) {
        const Vec3 p = sp->transform().Position();
        pointXZ.insert({static_cast<int>(p.x), static_cast<int>(p.z)});
    }
    // The run goes two spawn periods past the twentieth spawn, so a wave that spawned more than
    // its length would be caught.
    for (int f = 1; f <= per * 22; ++f) {
        m.Frame();
        // The integer division expects a spawn exactly every `per` frames, which holds only if the
        // spawn timer restarts from zero. If it kept the excess of 0.02 s per spawn, the third
        // spawn at normal speed would already come a frame early.
        ASSERT_EQ(m.logic->totalSpawned, std::min(20, f / per)) << "frame " << f;
    }
    // The last spawn of the wave switches spawning off and resets the wave's own spawn count,
    // while totalSpawned keeps its value.
    EXPECT_FALSE(m.logic->activated);
    EXPECT_EQ(m.logic->spawnCount, 0);
    const std::vector<GameObject*> alive = m.Alive();
    ASSERT_EQ(alive.size(), 20u);
    for (GameObject* z : alive) {
        const Vec3 p = z->transform().Position();
        EXPECT_TRUE(pointXZ.count({static_cast<int>(p.x), static_cast<int>(p.z)}))
            << "spawned off the spawn points";
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, WaveSpawnRate,
                         ::testing::Values(SpawnRateCase{1.0f, 8}, SpawnRateCase{0.4f, 19}),
                         [](const auto& info) {
                             // GoogleTest names allow no decimal point, so the scale is written as
                             // a percentage. Rounding is needed because 0.4f times 100 need not be
                             // exactly 40.
                             return "TimeScalePercent" +
                                    std::to_string(std::lround(info.param.timeScale * 100));
                         });

class AliveCap : public ::testing::TestWithParam<bool> {};

TEST_P(AliveCap, FortyAliveBlockSpawnsUntilOneDiesAndWavesKeepTheirLength) {
    const bool endless = GetParam();
    // The enemy amount of 50 and the wave length of 45 both lie above 40, so it is the cap on
    // living enemies that stops the spawning.
    MatchWorld m({.endless = endless, .enemyAmount = 50, .frameTime = 0.04f});
    m.logic->waveLength = 45;
    m.logic->endlessDelay = 0.1f;
    m.Frames(800);
    EXPECT_EQ(m.logic->totalSpawned, 40);
    EXPECT_EQ(m.Alive().size(), 40u);

    m.Kill(m.Alive().front());
    // At eight frames a spawn, 100 frames leave time for about twelve wave spawns, yet only one
    // place is free.
    m.Frames(100);
    EXPECT_EQ(m.logic->totalSpawned, 41) << "one death frees exactly one place";

    // The list is fetched again for each kill, because a killed zombie is no longer in it. Ten
    // free places let the endless match go from 41 to 51, while the wave has only four spawns left
    // and stops at 45. With 11 of 45 dead, no new wave can start meanwhile.
    for (int i = 0; i < 10; ++i) m.Kill(m.Alive().front());
    m.Frames(300);
    if (endless) {
        EXPECT_EQ(m.logic->totalSpawned, 51);
    } else {
        EXPECT_EQ(m.logic->totalSpawned, 45) << "the wave spawns exactly its length";
        EXPECT_FALSE(m.logic->activated);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, AliveCap, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Endless" : "Wave"); });

class LateWaves : public ::testing::TestWithParam<int> {};

TEST_P(LateWaves, WaveNineAndLaterSpawnFromTheWave9Table) {
    MatchWorld m;
    m.Frame();
    m.logic->waveNum = GetParam();
    m.logic->timer = 1.0f;  // the next frame spawns
    // The order of the queue matters: the spawn loop draws the point first and the enemy type
    // second.
    m.Queue({3, 95});       // spawn point 3, a giant's draw in Wave9
    m.Frame();
    const std::vector<GameObject*> alive = m.Alive();
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(alive[0]->name, "giant");
    // Spawn point draws count from 1, so the queued 3 stands for index 2.
    EXPECT_TRUE(NearVec(alive[0]->transform().Position(), m.spawnPoints[2]->transform().Position()));
}

INSTANTIATE_TEST_SUITE_P(Waves, LateWaves, ::testing::Values(9, 10, 50),
                         [](const auto& info) { return "Wave" + std::to_string(info.param); });

// ---- wave polls ----------------------------------------------------------------------------------

TEST(GameLogicWaves, SwitchOnPollsFromFiveSecondsThenEverySecond) {
    MatchWorld m({.frameTime = 0.05f});
    m.cam->SetEnabled(false);  // no slow motion at the cleared waves: the polls run on plain time
    m.Frame();
    const double firstFrame = Now(m);
    // Both conditions for a new wave are met from here on, so only the timing of the polls can
    // hold it back.
    m.logic->activated = false;
    m.logic->diedZoms = m.logic->waveLength;
    // Stopping half a frame short of the mark keeps rounding in the summed clock from deciding
    // which side a frame falls on. The two frames that follow then cross the mark for certain.
    StepUntil(m, firstFrame + 5.0 - 0.025);
    EXPECT_EQ(m.logic->waveNum, 1) << "no poll before 5 s";
    m.Frames(2);
    ASSERT_EQ(m.logic->waveNum, 2);
    const double second = Now(m);

    // The wave is over at once again: the next poll is a second after the last.
    m.logic->activated = false;
    // The length has to be read again, since the switch to wave 2 changed it and set the deaths
    // back to 0.
    m.logic->diedZoms = m.logic->waveLength;
    StepUntil(m, firstFrame + 6.0 - 0.025);
    EXPECT_EQ(m.logic->waveNum, 2);
    m.Frames(2);
    EXPECT_EQ(m.logic->waveNum, 3);
    // The gap is one second give or take a frame. A poll that began its five second wait anew with
    // each wave would fail here.
    EXPECT_LT(Now(m) - second, 1.2);
}

struct PollCase {
    const char* name;
    bool activated;
    int deathsMinusLength;  // diedZoms − waveLength when the polls run
    bool nextWave;
};
class PollConditions : public ::testing::TestWithParam<PollCase> {};

TEST_P(PollConditions, NextWaveOnlyWhenSpawningIsOverAndTheDeathsAreIn) {
    const PollCase& c = GetParam();
    MatchWorld m({.frameTime = 0.05f});
    m.Frame();
    m.logic->activated = c.activated;
    m.logic->diedZoms = m.logic->waveLength + c.deathsMinusLength;
    // This covers the polls at about 5, 6 and 7 seconds. Wave 2 begins with no deaths and with
    // spawning on, so the later polls do not advance it and the expected number stays 2.
    m.tw().Seconds(7.5);
    EXPECT_EQ(m.logic->waveNum, c.nextWave ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    States, PollConditions,
    ::testing::Values(PollCase{"AllDead", false, 0, true}, PollCase{"OneAlive", false, -1, false},
                      PollCase{"StillSpawning", true, 0, false},
                      // Deaths of enemies no wave spawned carried the count past the length.
                      PollCase{"Overshoot", false, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The new length is the old 20 plus a difficulty of 1 plus the draw: a draw of 0 gives 21 and a
// draw of 4 gives 25.
struct LengthCase {
    int draw;
    int newLength;
};
class NewWave : public ::testing::TestWithParam<LengthCase> {};

TEST_P(NewWave, StartsWithItsLengthTitleCheerAndSlowMotion) {
    MatchWorld m({.frameTime = 0.05f});
    m.Frame();
    m.logic->activated = false;
    m.logic->diedZoms = 20;
    // Spawning is switched off just above, so no draw of the spawn loop takes this value before
    // the new length uses it.
    m.Queue({static_cast<double>(GetParam().draw)});
    // The first poll has run by 5.2 s and the second has not, so the state below is that of a wave
    // just begun.
    StepUntil(m, 5.2);
    ASSERT_EQ(m.logic->waveNum, 2);
    EXPECT_EQ(m.logic->waveLength, GetParam().newLength);
    EXPECT_TRUE(m.logic->activated);
    EXPECT_EQ(m.logic->diedZoms, 0);
    EXPECT_EQ(m.waveText->text, "WAVE 2");
    EXPECT_EQ(m.remainText->text, std::to_string(GetParam().newLength));
    EXPECT_TRUE(m.ui->IsTriggerSet("WaveClear"));
    EXPECT_TRUE(m.cam->isSlowMo);
    EXPECT_EQ(m.logicAudio->playRequests, 1u);
    EXPECT_EQ(m.logicAudio->lastOneShot, m.logic->waveJingle);
    EXPECT_EQ(m.camAudio->oneShotRequests, 0u) << "the remark comes a second later";
    m.tw().Seconds(1.05);
    EXPECT_EQ(m.camAudio->oneShotRequests, 1u);
}

INSTANTIATE_TEST_SUITE_P(Draws, NewWave, ::testing::Values(LengthCase{0, 21}, LengthCase{4, 25}),
                         [](const auto& info) { return "Draw" + std::to_string(info.param.draw); });

TEST(GameLogicWaves, EveryNewLengthGrowsByDifficultyPlusZeroToFour) {
    MatchWorld m;
    m.Frame();
    std::set<int> growth;
    for (int i = 0; i < 300; ++i) {
        const int before = m.logic->waveLength;
        m.logic->activated = false;
        m.logic->diedZoms = before;
        // Calling SwitchOn directly skips the wait for the polls. The two lines before it are
        // needed each time, because the call turns spawning on and clears the deaths.
        m.logic->SwitchOn();
        growth.insert(m.logic->waveLength - before);
    }
    // The sets must be equal, so a growth outside 1 to 5 fails as well as one that never turns up.
    // With 300 draws over five values, missing one by chance is practically impossible.
    EXPECT_EQ(growth, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(GameLogicWaves, DeathsPastTheLengthBetweenPollsStillEndTheWave) {
    MatchWorld m({.enemyAmount = 20, .frameTime = 0.05f});
    m.tw().Seconds(7.0);  // all 20 of wave 1 are out
    ASSERT_FALSE(m.logic->activated);
    std::vector<GameObject*> wave = m.Alive();
    ASSERT_EQ(wave.size(), 20u);
    // The bound leaves the last zombie alive, so 19 of 20 are dead and the polls of the next two
    // seconds must not end the wave.
    for (size_t i = 0; i + 1 < wave.size(); ++i) m.Kill(wave[i]);
    m.tw().Seconds(2.0);
    ASSERT_EQ(m.logic->waveNum, 1);
    // The last zombie and two dogs die between two polls (a dog's death counts as a kill).
    m.Kill(wave.back());
    m.logic->KillCounter();
    m.logic->KillCounter();
    // KillCounter adds to the deaths as well as the kills, so 20 zombies and two dogs make 22. The
    // poll therefore has to accept any count at or above the length; a test for equality would
    // leave the match stuck in this wave.
    EXPECT_EQ(m.logic->diedZoms, 22);
    EXPECT_EQ(m.remainText->text, "0") << "the remainder never goes negative";
    m.tw().Seconds(1.1);
    EXPECT_EQ(m.logic->waveNum, 2);
    // The two surplus deaths are dropped and not credited to wave 2.
    EXPECT_EQ(m.logic->diedZoms, 0);
}

// ---- counters -------------------------------------------------------------------------------------

class Counters : public ::testing::TestWithParam<bool> {};

TEST_P(Counters, KillsCountKillsAndDeathsRemainCountsDeathsOnly) {
    const bool endless = GetParam();
    MatchWorld m({.endless = endless});
    m.Frame();
    EXPECT_EQ(m.remainText->text, "20");
    m.logic->KillCounter();
    EXPECT_EQ(m.logic->killCount, 1);
    EXPECT_EQ(m.killText->text, "1");
    // An endless match counts deaths too, as the check of diedZoms below shows, but its remaining
    // text stays at the starting value.
    EXPECT_EQ(m.remainText->text, endless ? "20" : "19");
    m.logic->RemainCounter();  // a car hit: not the hero's kill
    EXPECT_EQ(m.logic->killCount, 1);
    EXPECT_EQ(m.killText->text, "1");
    EXPECT_EQ(m.logic->diedZoms, 2);
    EXPECT_EQ(m.remainText->text, endless ? "20" : "18");
    EXPECT_EQ(m.waveText->gameObject().ActiveSelf(), !endless) << "endless maps hide the wave title";
}

INSTANTIATE_TEST_SUITE_P(Modes, Counters, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Endless" : "Wave"); });

// ---- chest and drops ------------------------------------------------------------------------------

class Chest : public ::testing::TestWithParam<bool> {};

TEST_P(Chest, CompletingDeathPlacesTheChestAndShowsItThreeSecondsLater) {
    const bool endless = GetParam();
    MatchWorld m({.endless = endless, .frameTime = 0.05f});
    m.Frame();
    const Vec3 start = m.chest->transform().Position();
    // With a wave length of 20, the first RemainCounter makes 19 deaths and the second 20. The
    // death has to be counted before SpawnChest is called, since that call decides by the count
    // whether this death completes the wave.
    m.logic->diedZoms = 18;
    m.logic->RemainCounter();
    m.logic->SpawnChest({1, 2, 3});
    EXPECT_TRUE(NearVec(m.chest->transform().Position(), start)) << "not the wave's last death";
    m.logic->RemainCounter();
    m.logic->SpawnChest({3, 5, 7});
    if (endless) {
        m.tw().Seconds(4.0);
        EXPECT_FALSE(m.chest->ActiveSelf());
        EXPECT_TRUE(NearVec(m.chest->transform().Position(), start));
        return;
    }
    // Only x and z come from the death. The height of 5 is replaced by the fixed drop height.
    EXPECT_TRUE(NearVec(m.chest->transform().Position(), {3, GameLogic::kDropHeight, 7}));
    EXPECT_FALSE(m.chest->ActiveSelf());
    // The two waits add up to 2.9 s and 3.1 s, so they close in on the three second delay from
    // both sides.
    m.tw().Seconds(2.9);
    EXPECT_FALSE(m.chest->ActiveSelf());
    m.tw().Seconds(0.2);
    EXPECT_TRUE(m.chest->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Modes, Chest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Endless" : "Wave"); });

void ExpectDropped(MatchWorld& m, GameObject* expected, const Vec3& requested) {
    // A failed ASSERT leaves only this helper, not the test that called it; here it prevents the
    // null pointer from being used below.
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(expected->ActiveSelf());
    const Vec3 at{requested.x, GameLogic::kDropHeight, requested.z};
    EXPECT_TRUE(NearVec(expected->transform().Position(), at));
    // The pickup's own iniPos must follow the drop, or it would still hold a position from before
    // this use of the pooled object.
    EXPECT_TRUE(NearVec(expected->GetComponent<CoinScript>()->iniPos, at));
    (void)m;
}

int ActivePickups(MatchWorld& m) {
    int n = 0;
    for (int i = 0; i < MyObjectPool::kPoolCount; ++i) {
        const MyObjectPool::Pool p = m.pool->PoolAt(i);
        // Enemies and enemy bullets sit in the same table of pools and are skipped, so zombies
        // spawned during the test do not change the count.
        if (MyObjectPool::IsEnemyPool(i) || p.name == "enemyBullet") continue;
        for (const Ref<GameObject>& o : *p.list) n += o->ActiveSelf();
    }
    return n;
}

struct CoinCase {
    int draw;
    const char* list;
};
class CoinDrops : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinDrops, EightInTenAreCoinsTwoAreRed) {
    MatchWorld m;
    m.Frame();
    // The drop takes the first free object of its pool, which is index 0 while none is in use.
    GameObject* expected = m.List(GetParam().list)[0].Get();
    m.Queue({static_cast<double>(GetParam().draw)});
    const Vec3 pos{4, 1.5f, -6};
    m.logic->SpawnCoin(pos);
    ExpectDropped(m, expected, pos);
    EXPECT_EQ(ActivePickups(m), 1);
}

// Draws run from 1 to 10, and 8 and 9 are the two sides of the border between plain and red coins.
INSTANTIATE_TEST_SUITE_P(Draws, CoinDrops,
                         ::testing::Values(CoinCase{1, "coin"}, CoinCase{8, "coin"}, CoinCase{9, "coinRed"},
                                           CoinCase{10, "coinRed"}),
                         [](const auto& info) { return "Draw" + std::to_string(info.param.draw); });

TEST(GameLogicDrops, EmptyPickupPoolDropsNothing) {
    // One object per pool, taken before the drop, leaves nothing free. A draw of 1 asks for a coin
    // and 25 for a shield; both calls must return without growing the pool or handing out the
    // active object again.
    MatchWorld m({.coinAmount = 1, .pickupsEach = 1});
    m.Frame();
    m.pool->pooledCoin[0]->SetActive(true);
    m.pool->pooledShield[0]->SetActive(true);
    m.Queue({1, 25});
    m.logic->SpawnCoin({0, 0, 0});
    m.logic->SpawnPowerUp({0, 0, 0});
    EXPECT_EQ(ActivePickups(m), 2) << "only the two taken beforehand";
}

struct PowerCase {
    int draw;
    // A pointer to member, because the cases are built before any MatchWorld exists; the test
    // applies it to the pool of its own match.
    MyObjectPool::List MyObjectPool::*list;
    bool endlessDrops;
};
class PowerUpDrops : public ::testing::TestWithParam<std::tuple<PowerCase, bool>> {};

TEST_P(PowerUpDrops, DrawPicksThePowerUpAndEndlessNeverDropsHealth) {
    const auto& [c, endless] = GetParam();
    MatchWorld m({.endless = endless});
    m.Frame();
    GameObject* expected = ((*m.pool).*c.list)[0].Get();
    m.Queue({static_cast<double>(c.draw)});
    const Vec3 pos{-2, 30, 8};
    m.logic->SpawnPowerUp(pos);
    // A health draw in an endless match gives nothing at all. It is neither drawn again nor
    // swapped for another power-up.
    if (endless && !c.endlessDrops) {
        EXPECT_EQ(ActivePickups(m), 0);
        return;
    }
    ExpectDropped(m, expected, pos);
    EXPECT_EQ(ActivePickups(m), 1);
}

// The draws are the first and last of each range: 1 to 19, 20 to 39, 40 to 59, 60 to 84 and 85 to
// 100. Combine runs each of them in both modes, so moving a border by one fails on one of its
// sides.
INSTANTIATE_TEST_SUITE_P(
    Borders, PowerUpDrops,
    ::testing::Combine(::testing::Values(PowerCase{1, &MyObjectPool::pooledXlr8, true},
                                         PowerCase{19, &MyObjectPool::pooledXlr8, true},
                                         PowerCase{20, &MyObjectPool::pooledShield, true},
                                         PowerCase{39, &MyObjectPool::pooledShield, true},
                                         PowerCase{40, &MyObjectPool::pooledBomb, true},
                                         PowerCase{59, &MyObjectPool::pooledBomb, true},
                                         PowerCase{60, &MyObjectPool::pooledHealth, false},
                                         PowerCase{84, &MyObjectPool::pooledHealth, false},
                                         PowerCase{85, &MyObjectPool::pooledSloMo, true},
                                         PowerCase{100, &MyObjectPool::pooledSloMo, true}),
                       ::testing::Bool()),
    [](const auto& info) {
        return "Draw" + std::to_string(std::get<0>(info.param).draw) +
               (std::get<1>(info.param) ? "Endless" : "Wave");
    });

// ---- timer ------------------------------------------------------------------------------------------

TEST(GameLogicTimer, ShowsMinutesAndSecondsAndStandsStillWhilePaused) {
    MatchWorld m({.endless = true, .frameTime = 0.1f});
    // Frame counts are totals from the start, so the loop steps only the difference. 599 frames
    // are 59.9 s and show 00:59, since fractions are cut, not rounded. 60000 frames are 6000 s:
    // minutes go on past 99 and never turn into hours.
    const std::pair<int, const char*> checkpoints[] = {{599, "00:59"}, {600, "01:00"}, {60000, "100:00"}};
    int done = 0;
    for (const auto& [frames, text] : checkpoints) {
        m.Frames(frames - done);
        done = frames;
        EXPECT_EQ(m.timerText->text, text) << frames << " frames";
        EXPECT_EQ(m.logic->niceTime, text);
    }
    m.world().clock().timeScale = 0.0f;
    // These frames would add five seconds if the timer ignored the time scale. The ten after them
    // add one second to the old value, so the pause leaves no time to catch up.
    m.Frames(50);
    EXPECT_EQ(m.timerText->text, "100:00");
    m.world().clock().timeScale = 1.0f;
    m.Frames(10);
    EXPECT_EQ(m.timerText->text, "100:01");
}

TEST(GameLogicTimer, WaveModeShowsNoTimer) {
    MatchWorld m({.frameTime = 0.1f});
    m.Frames(20);
    EXPECT_EQ(m.timerText->text, "");
    EXPECT_TRUE(m.logic->niceTime.empty());
}

// ---- records ------------------------------------------------------------------------------------------

using Stored = std::map<std::string, int>;
using Want = std::map<std::string, std::optional<int>>;  // nullopt: the key must not exist

// The stored values are the records before the match, and the wanted ones need name only the keys
// a case cares about.
struct SaveCase {
    const char* name;
    bool endless;
    Stored stored;
    int kills, wave, frames;  // 0.1 s frames: the match's length
    Want want;
};
class SaveStats : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveStats, RecordsBeatenStrictlyAndTotalsAdded) {
    const SaveCase& c = GetParam();
    MatchWorld m({.endless = c.endless, .frameTime = 0.1f});
    for (const auto& [k, v] : c.stored) m.world().prefs().SetInt(k, v);
    m.Frames(c.frames);
    // Kills and wave are set only after the frames have run, so nothing that happens during the
    // match can change them before they are saved.
    m.logic->killCount = c.kills;
    m.logic->waveNum = c.wave;
    m.logic->SaveStats();
    for (const auto& [key, value] : c.want) {
        if (!value) {
            EXPECT_FALSE(Prefs::HasKey(key)) << key;
        } else {
            // The odd default is a value no case wants, so a missing key cannot pass for a stored
            // 0, as with the total kills of a match without kills.
            EXPECT_EQ(Prefs::GetInt(key, -12345), *value) << key;
        }
    }
}

// An absent record counts as 0 and must be beaten, so 0 kills write no record while wave 1 does.
// Endless matches keep their own kill record and best time but share highestWaves and both totals.
// Times are cut to whole seconds: 599 frames are 59.9 s and store 59, 605 are 60.5 s and store 60.
// Totals stop at INT_MAX, so INT_MAX - 1 plus 3 waves gives INT_MAX and not a negative number.
INSTANTIATE_TEST_SUITE_P(
    Matches, SaveStats,
    ::testing::Values(
        SaveCase{"WaveFirstMatch",
                 false,
                 {},
                 7,
                 3,
                 10,
                 {{"highestKills", 7},
                  {"highestWaves", 3},
                  {"totalKills", 7},
                  {"totalWaves", 3},
                  {"highestKills_T", std::nullopt},
                  {"maxTime", std::nullopt}}},
        SaveCase{"WaveBeatsKillsTiesWaves",
                 false,
                 {{"highestKills", 5},
                  {"highestWaves", 4},
                  {"totalKills", 100},
                  {"totalWaves", 20},
                  {"highestKills_T", 50},
                  {"maxTime", 30}},
                 6,
                 4,
                 10,
                 {{"highestKills", 6},
                  {"highestWaves", 4},
                  {"totalKills", 106},
                  {"totalWaves", 24},
                  {"highestKills_T", 50},
                  {"maxTime", 30}}},
        // Equal to the default of an absent record: nothing is written, the totals still are.
        SaveCase{"WaveNoKills",
                 false,
                 {},
                 0,
                 1,
                 10,
                 {{"highestKills", std::nullopt}, {"highestWaves", 1}, {"totalKills", 0}, {"totalWaves", 1}}},
        SaveCase{"EndlessFirstMatch",
                 true,
                 {},
                 9,
                 1,
                 599,
                 {{"highestKills_T", 9},
                  {"maxTime", 59},
                  {"highestKills", std::nullopt},
                  {"highestWaves", 1},
                  {"totalKills", 9},
                  {"totalWaves", 1}}},
        SaveCase{"EndlessTiesKillsBeatsTimeByAFraction",
                 true,
                 {{"maxTime", 59},
                  {"highestKills_T", 9},
                  {"highestKills", 3},
                  {"highestWaves", 7},
                  {"totalWaves", 7}},
                 9,
                 1,
                 599,
                 {{"highestKills_T", 9},
                  {"maxTime", 59},
                  {"highestKills", 3},
                  {"highestWaves", 7},
                  {"totalWaves", 8}}},
        SaveCase{"EndlessShorterKeepsTime",
                 true,
                 {{"maxTime", 120}},
                 0,
                 1,
                 605,
                 {{"maxTime", 120}, {"highestKills_T", std::nullopt}}},
        SaveCase{"EndlessLongerStoresWholeSeconds", true, {{"maxTime", 59}}, 0, 1, 605, {{"maxTime", 60}}},
        SaveCase{"TotalsNeverWrapNegative",
                 false,
                 {{"totalKills", INT_MAX}, {"totalWaves", INT_MAX - 1}},
                 5,
                 3,
                 10,
                 {{"totalKills", INT_MAX}, {"totalWaves", INT_MAX}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw::test
