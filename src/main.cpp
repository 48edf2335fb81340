// Deadwave's entry point: the program loop with the game's scenes, and the match bot when asked for.
#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "content/SceneCatalog.h"
#include "content/scenes/Map1Scene.h"
#include "content/weapons/RosterStock.h"
#include "menu/SettingsOptions.h"
#include "menu/save/SaveDump.h"
#include "menu/save/SaveReport.h"
#include "platform/app/GameRunner.h"
#include "platform/core/World.h"
#include "player/PlayerMaker.h"
#include "tools/bot/MatchBot.h"
#include "tools/bot/MenuBot.h"

namespace {
// --bot, --bot-skill, --bot-plan, --hero and --weapon are taken out here; everything else goes to the program
// loop, which also reads --seed (the bot reads it too, to replay the same match).
struct BotOptions {
    bool on = false;
    dw::BotSkill skill = dw::BotSkill::Fair;
    dw::MenuBot::Plan plan = dw::MenuBot::Plan::Auto;
    uint64_t seed = 0;
    bool help = false;
    int hero = -1, weapon = -1;  // the roster's choice for a map opened directly; -1: the map's own hero
};

bool TakeId(const char* v, int& out) {
    const std::string_view s = v ? v : "";
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

bool TakeBotOptions(int argc, char** argv, BotOptions& bot, std::vector<char*>& rest) {
    rest.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--bot") {
            bot.on = true;
            continue;
        }
        if (a == "--bot-skill") {
            if (i + 1 >= argc || !dw::MatchBot::ParseSkill(argv[i + 1], bot.skill)) {
                std::fprintf(stderr, "deadwave: --bot-skill needs careless, fair or good\n");
                return false;
            }
            ++i;
            continue;
        }
        if (a == "--bot-plan") {
            if (i + 1 >= argc || !dw::MenuBot::ParsePlan(argv[i + 1], bot.plan)) {
                std::fprintf(stderr,
                             "deadwave: --bot-plan needs menu-buy-play, play-only, endless, look or none\n");
                return false;
            }
            bot.on = true;
            ++i;
            continue;
        }
        if (a == "--hero" || a == "--weapon") {
            if (i + 1 >= argc || !TakeId(argv[i + 1], a == "--hero" ? bot.hero : bot.weapon)) {
                std::fprintf(stderr, "deadwave: %s needs an id >= 0\n", argv[i]);
                return false;
            }
            ++i;
            continue;
        }
        if (a == "--seed" && i + 1 < argc) {
            const std::string_view v = argv[i + 1];
            std::from_chars(v.data(), v.data() + v.size(), bot.seed);  // the loop checks the value
        }
        if (a == "--help" || a == "-h") bot.help = true;
        rest.push_back(argv[i]);
    }
    rest.push_back(nullptr);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    dw::GameRunner::SetSaveDumper([](const std::string& path) { return dw::SaveDump::Run(path); });
    dw::SaveReport::Register();
    BotOptions bot;
    std::vector<char*> rest;
    if (!TakeBotOptions(argc, argv, bot, rest)) return 2;
    const int code =
        dw::GameRunner::Run(static_cast<int>(rest.size()) - 1, rest.data(), [&bot](dw::World& w) {
            dw::SceneCatalog::RegisterAll(w);
            if (bot.hero >= 0 || bot.weapon >= 0) {
                // As if chosen in the shops: the roster builds that hero with that gun in the map.
                w.RegisterScene(4, "Map1", [&bot](dw::World& sw) {
                    dw::PlayerMaker* m = dw::RosterStock::Make(sw);
                    m->currentPlayer = bot.hero >= 0 ? bot.hero : 0;
                    m->currentWeapon = bot.weapon >= 0 ? bot.weapon : 0;
                    dw::Map1Scene::BuildForRoster(sw);
                });
            }
            if (bot.on) {
                // The bot plays with the usual controls and no aim assist, whatever the player stored.
                dw::SettingsOptions::IgnoreStored(true);
                w.AddSystem(std::make_unique<dw::MenuBot>(w, bot.plan));
                w.AddSystem(std::make_unique<dw::MatchBot>(w, bot.skill, bot.seed));
            }
        });
    if (bot.help) {
        std::fputs(
            "  --bot               a bot plays through the input devices: the menus from the intro,\n"
            "                      then the map\n"
            "  --bot-skill S       careless, fair (default) or good\n"
            "  --bot-plan P        what the bot does in the menus (implies --bot): menu-buy-play (the\n"
            "                      default from scene 0), play-only, endless (matches back to back),\n"
            "                      look (reads the coins and statistics), none (the default elsewhere)\n"
            "  --hero N            scene 4 with hero id N of the roster (0..23)\n"
            "  --weapon N          scene 4 with weapon id N of the roster (0..16)\n",
            stdout);
    }
    return code;
}
