// The game as a player meets it: the real program from the intro with the bot in a data folder of
// its own ($XDG_DATA_HOME), the shops, a short careless match, the results and back to the menu; the
// save files and preferences then hold the match, and a second launch shows them in the menu.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menu/save/SaveOperations.h"
#include "platform/core/DataFolder.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The raw value after the keys found one after another ("menu_bot", "last_menu", "coins"): a
// number, a quoted string (quotes kept) or a list, up to the next comma or closing bracket outside it.
std::string ValueAt(const std::string& json, const std::vector<std::string>& keys) {
    size_t at = 0;
    for (const std::string& k : keys) {
        at = json.find("\"" + k + "\":", at);
        if (at == std::string::npos) return "<no " + k + ">";
        at += k.size() + 3;
    }
    while (at < json.size() && json[at] == ' ') ++at;
    size_t end = at;
    if (end < json.size() && json[end] == '"') {
        end = json.find('"', end + 1) + 1;
    } else if (end < json.size() && json[end] == '[') {
        end = json.find(']', end) + 1;
    } else {
        end = json.find_first_of(",}]", end);
    }
    return json.substr(at, end - at);
}

int IntAt(const std::string& json, const std::vector<std::string>& keys) {
    const std::string v = ValueAt(json, keys);
    try {
        return std::stoi(v);
    } catch (...) {
        ADD_FAILURE() << "no number at " << keys.back() << ": " << v;
        return -999;
    }
}

// A number as the report quotes a text shown on screen.
std::string Quoted(int v) {
    std::string s = "\"";
    s += std::to_string(v);
    s += '"';
    return s;
}

// The value of `key=` in the preferences file, or -1.
int Pref(const std::string& prefs, const std::string& key) {
    const size_t at = prefs.find("\n" + key + "=");
    return at == std::string::npos ? -1 : std::stoi(prefs.substr(at + key.size() + 2));
}

class EndToEnd : public ::testing::Test {
protected:
    // One launch of the real program, headless, with the data folder under $XDG_DATA_HOME; the report.
    std::string Launch(const std::string& args) {
        const std::string report = home_.path() + "/run" + std::to_string(++runs_) + ".json";
        const std::string log = home_.path() + "/run" + std::to_string(runs_) + ".log";
        const std::string cmd = "XDG_DATA_HOME=" + home_.path() + " " + DEADWAVE_BINARY +
                                " --headless --log-level warn " + args + " --report " + report + " > " + log +
                                " 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n" << ReadAll(log);
        return ReadAll(report);
    }
    std::string Dump(const char* file) {
        const std::string out = home_.path() + "/dump.json";
        const std::string cmd =
            std::string(DEADWAVE_BINARY) + " --dump-save " + folder_.PathOf(file) + " > " + out + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd << "\n" << ReadAll(out);
        return ReadAll(out);
    }

    TempDir home_;
    DataFolder folder_{home_.path() + "/deadwave"};
    int runs_ = 0;
};

TEST_F(EndToEnd, ShopsAMatchTheResultsAndASecondLaunchThatShowsThem) {
    // Coins saved by earlier play, so the shops have something to sell: the cheapest hero costs 300,
    // the cheapest gun 400.
    std::string why;
    ASSERT_TRUE(folder_.Prepare(why)) << why;
    ASSERT_TRUE(SaveOperations::SaveCoins(folder_, 1000));

    const std::string first = Launch("--scene 0 --bot --bot-skill careless --seed 3 --frames 20000");
    // Intro, boot, menu, weapon shop, menu, the map, its results, the menu.
    EXPECT_EQ(ValueAt(first, {"scenes"}), "[0,1,2,3,2,4,5,2]") << first;
    EXPECT_EQ(ValueAt(first, {"menu_bot", "step"}), "\"done\"");
    EXPECT_EQ(IntAt(first, {"menu_bot", "first_menu", "coins"}), 1000);
    EXPECT_EQ(ValueAt(first, {"menu_bot", "hero_bought"}), "\"Gamer\"");
    EXPECT_EQ(ValueAt(first, {"menu_bot", "hero_selected"}), "\"Gamer\"");
    EXPECT_EQ(ValueAt(first, {"menu_bot", "weapon_bought"}), "\"Heavy Pistol\"");
    EXPECT_EQ(ValueAt(first, {"menu_bot", "weapon_selected"}), "\"Heavy Pistol\"");
    EXPECT_EQ(IntAt(first, {"weapon"}), 1) << "the match is played with the gun bought";
    EXPECT_EQ(IntAt(first, {"hero"}), 1) << "and by the hero bought";

    // The results counted up to the match's figures, as the bot read them off the screen.
    const int kills = IntAt(first, {"match", "kills"}), coins = IntAt(first, {"match", "coins"});
    const int waves = IntAt(first, {"match", "waves"});
    EXPECT_GE(waves, 1);
    EXPECT_EQ(IntAt(first, {"menu_bot", "results", "kills"}), kills);
    EXPECT_EQ(IntAt(first, {"menu_bot", "results", "coins"}), coins);
    EXPECT_EQ(IntAt(first, {"menu_bot", "results", "waves"}), waves);
    EXPECT_EQ(ValueAt(first, {"menu_bot", "results", "counted_up"}), "true");

    // The saves: the wallet after both purchases and the match, the purchases, the records and totals.
    const int wallet = 1000 - 300 - 400 + coins;
    EXPECT_NE(Dump("/Bank.panda").find("\"totalCoins\": " + std::to_string(wallet)), std::string::npos);
    EXPECT_NE(Dump("/HeroData.sam").find("\"heroBuy\": [true, true, false"), std::string::npos);
    EXPECT_NE(Dump("/WeaponData.sam").find("\"weaponBuy\": [true, true, false"), std::string::npos);
    EXPECT_NE(Dump("/CurWPNData.sam").find(": 1}"), std::string::npos) << Dump("/CurWPNData.sam");
    const std::string prefs = ReadAll(folder_.PathOf("/preferences.txt"));
    EXPECT_EQ(Pref(prefs, "totalKills"), kills) << prefs;
    EXPECT_EQ(Pref(prefs, "totalWaves"), waves) << prefs;
    EXPECT_EQ(Pref(prefs, "highestWaves"), waves) << prefs;
    EXPECT_EQ(IntAt(first, {"menu_bot", "last_menu", "coins"}), wallet) << "the menu shows the new wallet";

    // A second launch reads them back: the menu shows the coins and the statistics the match left.
    const std::string bank = Dump("/Bank.panda");
    const std::string second = Launch("--scene 0 --bot-plan look --frames 900");
    EXPECT_EQ(ValueAt(second, {"scenes"}), "[0,1,2]");
    EXPECT_EQ(IntAt(second, {"menu_bot", "first_menu", "coins"}), wallet);
    EXPECT_EQ(ValueAt(second, {"menu_bot", "first_menu", "stats", "Total kills"}), Quoted(kills));
    EXPECT_EQ(ValueAt(second, {"menu_bot", "first_menu", "stats", "Total waves"}), Quoted(waves));
    EXPECT_EQ(ValueAt(second, {"menu_bot", "first_menu", "stats", "Best wave"}), Quoted(waves));
    EXPECT_EQ(Dump("/Bank.panda"), bank) << "looking changes nothing";
}

TEST_F(EndToEnd, AFreshInstallBuysNothingAndStillPlaysAndSaves) {
    // Nothing saved at all: no coins to spend, so the bot only browses the shops.
    const std::string run = Launch("--scene 0 --bot --bot-skill careless --seed 5 --frames 20000");
    EXPECT_EQ(ValueAt(run, {"scenes"}), "[0,1,2,3,2,4,5,2]") << run;
    EXPECT_EQ(ValueAt(run, {"menu_bot", "hero_bought"}), "\"\"");
    EXPECT_EQ(ValueAt(run, {"menu_bot", "weapon_bought"}), "\"\"");
    EXPECT_EQ(IntAt(run, {"weapon"}), 0);
    const int coins = IntAt(run, {"match", "coins"});
    EXPECT_NE(Dump("/Bank.panda").find("\"totalCoins\": " + std::to_string(coins)), std::string::npos);
    EXPECT_EQ(IntAt(run, {"menu_bot", "last_menu", "coins"}), coins);
    const std::string prefs = ReadAll(folder_.PathOf("/preferences.txt"));
    EXPECT_EQ(Pref(prefs, "totalKills"), IntAt(run, {"match", "kills"})) << prefs;
}

}  // namespace
}  // namespace dw::test
