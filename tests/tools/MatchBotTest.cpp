// The match bot through the real program: the same seed replays the same match, and it fires.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestWorld.h"
#include "tools/bot/MatchBot.h"

namespace dw {
namespace {

std::string Field(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) return {};
    const size_t from = at + key.size() + 4;
    return json.substr(from, json.find_first_of(",}", from) - from);
}

std::string BotRun(const std::string& dir, const char* skill, int seed) {
    const std::string report = dir + "/" + skill + std::to_string(seed) + ".json";
    const std::string cmd = std::string(DEADWAVE_BINARY) + " --headless --scene 4 --bot --bot-skill " +
                            skill + " --frames 900 --log-level error --seed " + std::to_string(seed) +
                            " --data-dir " + dir + "/data --report " + report + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(report);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(MatchBot, TheSameSeedPlaysTheSameMatch) {
    test::TempDir dir;
    const std::string a = BotRun(dir.path(), "good", 7), b = BotRun(dir.path(), "good", 7);
    ASSERT_FALSE(Field(a, "shots_fired").empty()) << a;
    EXPECT_GT(std::stoi(Field(a, "shots_fired")), 0) << "it fires at what comes";
    for (const char* key : {"shots_fired", "kills", "spawned", "hero_health", "coins"})
        EXPECT_EQ(Field(a, key), Field(b, key)) << key;
}

TEST(MatchBot, SkillNames) {
    BotSkill s = BotSkill::Fair;
    struct Case {
        const char* name;
        bool ok;
        BotSkill skill;
    };
    for (const Case c : {Case{"careless", true, BotSkill::Careless}, Case{"fair", true, BotSkill::Fair},
                         Case{"good", true, BotSkill::Good}, Case{"Good", false, BotSkill::Fair},
                         Case{"", false, BotSkill::Fair}}) {
        s = BotSkill::Fair;
        EXPECT_EQ(MatchBot::ParseSkill(c.name, s), c.ok) << c.name;
        EXPECT_EQ(s, c.skill) << c.name;
    }
    // A better skill reacts sooner and aims straighter.
    EXPECT_LT(MatchBot::StyleOf(BotSkill::Good).reaction, MatchBot::StyleOf(BotSkill::Fair).reaction);
    EXPECT_LT(MatchBot::StyleOf(BotSkill::Fair).reaction, MatchBot::StyleOf(BotSkill::Careless).reaction);
    EXPECT_LT(MatchBot::StyleOf(BotSkill::Good).aimError, MatchBot::StyleOf(BotSkill::Fair).aimError);
    // A bot that backs away to a distance must still reach it with its fire, or a crowd that
    // follows it around the block is never shot and the wave never ends.
    for (BotSkill k : {BotSkill::Careless, BotSkill::Fair, BotSkill::Good})
        EXPECT_GT(MatchBot::StyleOf(k).fireRange, MatchBot::StyleOf(k).keepAway) << static_cast<int>(k);
    EXPECT_LT(MatchBot::StyleOf(BotSkill::Fair).aimError, MatchBot::StyleOf(BotSkill::Careless).aimError);
}

}  // namespace
}  // namespace dw
