// A player stand-in for the menus and the results screen: reads the texts on screen and taps what
// it means to press, through the input API only. In a map it leaves the play to the match bot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "tools/bot/ScreenReader.h"

namespace dw {

class InputSystem;
class World;

class MenuBot : public EngineSystem {
public:
    enum class Plan {
        Auto,         // menu-buy-play when the run starts on the intro (scene 0), else none
        None,         // the menus are left alone (a map started directly ends on its results)
        MenuBuyPlay,  // buy the cheapest hero and weapon it can afford, play the first map, back to the menu
        PlayOnly,     // play the first map, back to the menu
        Endless,      // matches back to back: each map that launches in turn, replay and menu by turns
        Look,         // read the coins and the statistics in the menu, then stay
    };
    static bool ParsePlan(std::string_view name, Plan& out);
    static const char* PlanName(Plan plan);

    // What the bot read on a screen; the run report lists these as "menu_bot".
    struct MenuSight {
        bool seen = false;
        int coins = -1;
        std::vector<std::pair<std::string, std::string>> stats;  // caption, value as shown
    };
    struct ResultsSight {
        int kills = -1, coins = -1, waves = -1;
        std::string time;
        bool countedUp = false;  // a figure was seen rising during the count-up
    };
    struct Record {
        Plan plan = Plan::None;
        std::string step;
        std::string heroBought, weaponBought;  // names as shown; empty when none was affordable
        std::string heroSelected, weaponSelected;
        MenuSight firstMenu, lastMenu;
        std::vector<ResultsSight> results;
        int matches = 0;  // maps launched
        int taps = 0;
    };
    static const Record& LastRecord();

    MenuBot(World& world, Plan plan);

    // After the UI's own BeginFrame (it reads this frame's layout); its taps are read next frame.
    void BeginFrame() override;

private:
    enum class Goal { LookFirst, ShopHeroes, ShopWeapons, PlayMap, WatchResults, LookLast, Done };
    enum class Screen { Other, Modal, Home, Stats, HeroShop, WeaponShop, MapList, Results };
    struct Offer {
        std::string name;
        std::string action;
    };

    void Start();
    Screen See() const;
    void Act(Screen s);
    void LookAtMenu(Screen s, MenuSight& into);
    void Shop(Screen s, bool weapons);
    void PlayMap(Screen s);
    void WatchResults(Screen s);
    void Next();
    void GoTo(Goal g);  // Done, or a goal not in the plan, ends it
    bool TapText(std::string_view text);
    void TapAt(Vec2 pixel);
    int CoinsShown() const;
    const ScreenReader::Item* ShopName() const;

    World& world_;
    InputSystem* input_ = nullptr;
    ScreenReader screen_;
    Plan plan_;
    std::vector<Goal> goals_;
    size_t goal_ = 0;
    bool started_ = false;

    float sinceLook_ = 0.0f, wait_ = 0.0f, sinceTap_ = 0.0f;
    bool releasing_ = false;
    Vec2 tapAt_{0, 0};

    // Where a goal stands: a shop goes enter, (rewind to the first hero,) browse every item, seek the
    // one to buy, buy, select, leave; a look at the menu goes enter, reading the statistics, leave.
    enum class Step { Enter, Rewind, Browse, Seek, Buy, Select, Reading, Leave };
    Step step_ = Step::Enter;
    std::vector<Offer> offers_;
    std::string target_;
    int presses_ = 0;
    // Results progress.
    float buttonsShownFor_ = 0.0f;
    ResultsSight watching_;
    bool watchingResults_ = false;
    int nextMap_ = 0;
};

}  // namespace dw
