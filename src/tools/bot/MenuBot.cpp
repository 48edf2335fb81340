// The menu bot's plans: what it looks for on each screen and which text it taps next.
#include "tools/bot/MenuBot.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "match/Tags.h"
#include "platform/app/RunReport.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"

namespace dw {

namespace {
constexpr int64_t kFinger = 91;          // apart from the match bot's reload finger
constexpr float kLookEvery = 0.1f;       // seconds between looks at the screen
constexpr float kAfterTap = 0.3f;        // seconds to let a tap's effect show before the next look
constexpr float kButtonsSettle = 0.8f;   // the results buttons pop in (scale) before they are pressed
constexpr float kRelaunchAfter = 30.0f;  // a launched map that never came: press it again
constexpr float kNameReach = 120.0f;     // pixels above a shop's action button where the item's name is
// Bounds the walks through a shop: rewinding and seeking give up after this many presses, browsing
// after this many recorded offers, so a list whose names never repeat cannot hold the bot.
constexpr int kMostItems = 64;
constexpr int kLoadingFrameMicros =
    16667;  // one frame at 60 Hz           // browsing stops after this many presses in one direction
// These are looked up as whole texts, so each must match the screen letter for letter. A caption
// that is not found is still recorded, with an empty value.
constexpr const char* kStatCaptions[] = {"Best kills, wave mode", "Best wave",   "Best kills, endless",
                                         "Best endless time",     "Total kills", "Total waves"};

// The one record that all bots write to. It is static so that LastRecord and the run report can
// still read it when the bot itself is gone; Start wipes it.
MenuBot::Record& Current() {
    static MenuBot::Record r;
    return r;
}

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// Coins that could not be read go out as -1, and the statistics keep the order in which they were
// read. The two closing braces end the stats object and the sight itself.
std::string SightJson(const MenuBot::MenuSight& m) {
    std::string s =
        "{\"seen\":" + std::string(m.seen ? "true" : "false") + ",\"coins\":" + std::to_string(m.coins);
    s += ",\"stats\":{";
    for (size_t i = 0; i < m.stats.size(); ++i) {
        if (i) s += ",";
        s += RunReport::Quote(m.stats[i].first) + ":" + RunReport::Quote(m.stats[i].second);
    }
    return s + "}}";
}

// One registration per process is enough, because the contributor reads the shared record when the
// report is written and so picks up whichever bot started last.
void RegisterReport() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RunReport::AddContributor([](RunReport& report) {
        const MenuBot::Record& r = Current();
        // Also covers a bot with no plan started after one that registered: its start has wiped
        // the record, so no entry is written.
        if (r.plan == MenuBot::Plan::None) return;
        std::string s = "{\"plan\":" + RunReport::Quote(MenuBot::PlanName(r.plan));
        s += ",\"step\":" + RunReport::Quote(r.step);
        s += ",\"hero_bought\":" + RunReport::Quote(r.heroBought);
        s += ",\"hero_selected\":" + RunReport::Quote(r.heroSelected);
        s += ",\"weapon_bought\":" + RunReport::Quote(r.weaponBought);
        s += ",\"weapon_selected\":" + RunReport::Quote(r.weaponSelected);
        s += ",\"matches\":" + std::to_string(r.matches) + ",\"taps\":" + std::to_string(r.taps);
        s += ",\"first_menu\":" + SightJson(r.firstMenu) + ",\"last_menu\":" + SightJson(r.lastMenu);
        s += ",\"results\":[";
        for (size_t i = 0; i < r.results.size(); ++i) {
            const MenuBot::ResultsSight& x = r.results[i];
            if (i) s += ",";
            s += "{\"kills\":" + std::to_string(x.kills) + ",\"coins\":" + std::to_string(x.coins) +
                 ",\"waves\":" + std::to_string(x.waves) + ",\"time\":" + RunReport::Quote(x.time) +
                 ",\"counted_up\":" + (x.countedUp ? "true" : "false") + "}";
        }
        report.Set("menu_bot", s + "]}");
    });
}

// Indexed by the integer value of Goal with no range check, so the names must stay in the order of
// that enum.
const char* GoalName(int g) {
    static const char* const kNames[] = {"look-first",    "shop-heroes", "shop-weapons", "play-map",
                                         "watch-results", "look-last",   "done"};
    return kNames[g];
}
}  // namespace

// Compares against PlanName's own spellings, so the two cannot drift apart. A name that is not in
// this list, "auto" included, returns false and leaves out untouched.
bool MenuBot::ParsePlan(std::string_view name, Plan& out) {
    for (Plan p : {Plan::MenuBuyPlay, Plan::PlayOnly, Plan::Endless, Plan::Look, Plan::None}) {
        if (name == PlanName(p)) {
            out = p;
            return true;
        }
    }
    return false;
}

const char* MenuBot::PlanName(Plan plan) {
    switch (plan) {
        case Plan::Auto:
            return "auto";
        case Plan::None:
            return "none";
        case Plan::MenuBuyPlay:
            return "menu-buy-play";
        case Plan::PlayOnly:
            return "play-only";
        case Plan::Endless:
            return "endless";
        case Plan::Look:
            break;
    }
    return "look";
}

const MenuBot::Record& MenuBot::LastRecord() {
    return Current();
}

// The plan may still be Auto here. It is settled in Start, on the first frame that has an input
// system.
MenuBot::MenuBot(World& world, Plan plan) : world_(world), screen_(world), plan_(plan) {
    offers_.reserve(kMostItems);
}

// Runs once, from BeginFrame. It settles Auto by the active scene, lays out the goals in order,
// wipes the shared record and enters the first goal that fits.
void MenuBot::Start() {
    started_ = true;
    if (plan_ == Plan::Auto) plan_ = world_.ActiveSceneIndex() == 0 ? Plan::MenuBuyPlay : Plan::None;
    switch (plan_) {
        case Plan::MenuBuyPlay:
            goals_ = {Goal::LookFirst, Goal::ShopHeroes,   Goal::ShopWeapons,
                      Goal::PlayMap,   Goal::WatchResults, Goal::LookLast};
            break;
        case Plan::PlayOnly:
            goals_ = {Goal::LookFirst, Goal::PlayMap, Goal::WatchResults, Goal::LookLast};
            break;
        case Plan::Endless:
            goals_ = {Goal::LookFirst, Goal::PlayMap, Goal::WatchResults};
            break;
        case Plan::Look:
            goals_ = {Goal::LookFirst};
            break;
        case Plan::Auto:
        case Plan::None:
            break;
    }
    Record& r = Current();
    // Has to come before GoTo, which writes the goal's name into the record; wiping it afterwards
    // would lose that.
    r = Record{};
    r.plan = plan_;
    // Started on a map or the results: the plan picks up at the match.
    const auto watch = std::find(goals_.begin(), goals_.end(), Goal::WatchResults);
    // Example: PlayOnly started on scene 2 skips the first look and the map list and enters at
    // index 2, WatchResults. Look has no such goal, so it starts at its first one wherever it is.
    // With no goals, Done puts goal_ at the end and the bot stays idle.
    GoTo(world_.ActiveSceneIndex() != 0 && watch != goals_.end() ? Goal::WatchResults
         : goals_.empty()                                        ? Goal::Done
                                                                 : goals_.front());
    if (plan_ != Plan::None) {
        RegisterReport();
        Log::Info("menu bot: plan %s", PlanName(plan_));
    }
}

// Each frame does the first thing that is due: lift the finger, sit out the wait, wait for a load,
// or look and act. A tap therefore spans two frames, down in one and up in the next.
void MenuBot::BeginFrame() {
    if (!input_) input_ = world_.GetSystem<InputSystem>();
    if (!input_) return;
    if (!started_) Start();
    // The plan is over. This comes before the release below, so a plan's last goal must not end on
    // a tap, or the finger would never be lifted.
    if (goal_ >= goals_.size()) return;
    const float dt = Time::UnscaledDeltaTime();
    // Counts on through the waits, loads and matches below, so the time-outs that use it measure
    // from the last tap itself.
    sinceTap_ += dt;
    if (releasing_) {
        // Lifted at the pixel where it went down. The wait starts only now, and sinceLook_ stands
        // still during it, so the next look comes about 0.4 seconds after a tap: 0.3 of waiting
        // and 0.1 of kLookEvery.
        input_->PushTouch(InputEventType::TouchUp, kFinger, tapAt_);
        releasing_ = false;
        wait_ = kAfterTap;
        return;
    }
    if (wait_ > 0.0f) {
        wait_ -= dt;
        return;
    }
    if (world_.IsLoading()) {
        // A load in the background (a map's navigation bake) takes wall time, and a headless run steps
        // frames far faster than a screen does: the bot waits at the loading screen a frame's time per
        // frame, as a player would, so the run's frame budget does not pass in a moment.
        std::this_thread::sleep_for(std::chrono::microseconds(kLoadingFrameMicros));
        return;
    }
    sinceLook_ += dt;
    if (sinceLook_ < kLookEvery) return;
    // In a map the match bot plays; the menu bot looks again once the hero is gone (the results).
    if (goals_[goal_] == Goal::WatchResults && world_.FindWithTag(tags::kPlayer)) {
        sinceLook_ = 0.0f;
        return;
    }
    // Adds the whole time since the last look, so it must run before sinceLook_ is cleared.
    // WatchResults sets the sum back to zero whenever the buttons are not there.
    if (goals_[goal_] == Goal::WatchResults) buttonsShownFor_ += sinceLook_;
    sinceLook_ = 0.0f;
    screen_.Look();
    Act(See());
}

// The order of the tests matters. Dialogs come first, since the texts of the screen behind may
// still be shown. The hero shop is known only by BACK and the two arrows, so the weapon shop,
// which has arrows too, must be ruled out before it.
MenuBot::Screen MenuBot::See() const {
    const ScreenReader& s = screen_;
    if (s.FindPrefix("Not enough coins") || s.Shows("Quit the game?") || s.FindPrefix("Coins count double"))
        return Screen::Modal;
    if (s.Shows("Total kills") && s.Shows("BACK")) return Screen::Stats;
    if (s.Shows("WEAPON SHOP")) return Screen::WeaponShop;
    if (s.Shows("CHOOSE A MAP")) return Screen::MapList;
    if (s.Shows("PLAY") && s.Shows("WEAPONS")) return Screen::Home;
    if (s.Shows("BACK") && s.Shows("<") && s.Shows(">")) return Screen::HeroShop;
    if (s.Shows("KILLS") && (s.Shows("WAVES") || s.Shows("TIME SURVIVED"))) return Screen::Results;
    return Screen::Other;
}

void MenuBot::Act(Screen s) {
    if (s == Screen::Modal) {
        // A question or a notice: answered the safe way, and a purchase it refused is given up.
        if (!TapText("STAY")) TapText("OK");
        // Without this the Buy step would find the same offer still on screen and press it again,
        // bringing the same notice back.
        if (goals_[goal_] == Goal::ShopHeroes || goals_[goal_] == Goal::ShopWeapons) step_ = Step::Leave;
        return;
    }
    switch (goals_[goal_]) {
        case Goal::LookFirst:
            LookAtMenu(s, Current().firstMenu);
            break;
        case Goal::LookLast:
            LookAtMenu(s, Current().lastMenu);
            break;
        case Goal::ShopHeroes:
            Shop(s, false);
            break;
        case Goal::ShopWeapons:
            Shop(s, true);
            break;
        case Goal::PlayMap:
            PlayMap(s);
            break;
        case Goal::WatchResults:
            WatchResults(s);
            break;
        case Goal::Done:
            break;
    }
}

// After the last goal this asks for Done, which no plan contains, and GoTo then ends the plan.
void MenuBot::Next() {
    GoTo(goal_ + 1 < goals_.size() ? goals_[goal_ + 1] : Goal::Done);
}

// Everything that belongs to a single goal is reset here, so each handler can count on starting at
// Enter with empty lists. nextMap_ is not reset, which lets the choice of map move on from match
// to match.
void MenuBot::GoTo(Goal g) {
    const auto at = std::find(goals_.begin(), goals_.end(), g);
    goal_ = static_cast<size_t>(at - goals_.begin());
    step_ = Step::Enter;
    presses_ = 0;
    offers_.clear();
    target_.clear();
    buttonsShownFor_ = 0.0f;
    watchingResults_ = false;
    Current().step = goal_ < goals_.size() ? GoalName(static_cast<int>(goals_[goal_])) : "done";
}

// Gives -1 when the label or its figure is missing. No price is that low, so a shop visited with
// unread coins buys nothing.
int MenuBot::CoinsShown() const {
    const ScreenReader::Item* label = screen_.Find("COINS");
    const ScreenReader::Item* value = label ? screen_.RightOf(*label) : nullptr;
    return value ? ScreenReader::NumberIn(value->text->text) : -1;
}

// Takes several looks: the menu gives the coins and opens the statistics, the panel is read and
// closed, and the menu seen again in Leave ends the goal.
void MenuBot::LookAtMenu(Screen s, MenuSight& into) {
    if (s == Screen::Home) {
        if (step_ == Step::Enter) {
            into.coins = CoinsShown();
            into.seen = true;
            // The step moves on only when the press was made. Otherwise the next look reads the
            // coins again and retries.
            if (TapText("STATS")) step_ = Step::Reading;
        } else if (step_ == Step::Leave) {
            Next();
        } else if (sinceTap_ > 3.0f) {
            step_ = Step::Enter;  // the panel did not open: look again
        }
    } else if (s == Screen::Stats && step_ != Step::Enter) {
        // The panel may be read more than once, when BACK cannot be pressed yet or its press did
        // not take, so the list is refilled rather than added to.
        into.stats.clear();
        for (const char* caption : kStatCaptions) {
            const ScreenReader::Item* label = screen_.Find(caption);
            const ScreenReader::Item* value = label ? screen_.RightOf(*label) : nullptr;
            into.stats.emplace_back(caption, value ? value->text->text : std::string());
        }
        if (TapText("BACK")) step_ = Step::Leave;
    } else if (s == Screen::HeroShop) {
        TapText("BACK");  // a shop left open (a run started elsewhere): back to the menu first
    }
}

const ScreenReader::Item* MenuBot::ShopName() const {
    const ScreenReader::Item* action = screen_.FindPrefix("Buy ");
    if (!action) action = screen_.Find("Select");
    if (!action) action = screen_.Find("Selected");
    return action ? screen_.HeadingAbove(*action, kNameReach) : nullptr;
}

// Takes one step per look, because a press shows its effect only on a later one. The weapons flag
// picks the screen, the text that opens it and the record's fields; the steps are otherwise
// shared.
void MenuBot::Shop(Screen s, bool weapons) {
    const Screen shop = weapons ? Screen::WeaponShop : Screen::HeroShop;
    Record& r = Current();
    if (s == Screen::Home) {
        if (step_ == Step::Enter) {
            // The step stays at Enter until the shop itself is seen, so a press that did not take
            // is simply repeated.
            TapText(weapons ? "WEAPONS" : "HEROES");
        } else if (step_ == Step::Leave) {
            Next();  // left the shop
        } else if (sinceTap_ > 3.0f) {
            step_ = Step::Enter;
        }
        return;
    }
    if (s != shop) return;
    const ScreenReader::Item* buy = screen_.FindPrefix("Buy ");
    const ScreenReader::Item* select = screen_.Find("Select");
    const ScreenReader::Item* selected = screen_.Find("Selected");
    // The button tells the item's state: a price when it can be bought, Select when it is owned,
    // Selected when it is in use. Find compares whole texts, so "Select" does not match
    // "Selected".
    const ScreenReader::Item* action = buy ? buy : select ? select : selected;
    const ScreenReader::Item* name = action ? screen_.HeadingAbove(*action, kNameReach) : nullptr;
    switch (step_) {
        case Step::Enter:
            // The weapon shop opens on the rack: the first press of the arrow looks at the first gun.
            // The hero shop opens on the selected hero: back to the first one before browsing.
            if (weapons && !action) {
                TapText(">");
            } else {
                step_ = weapons ? Step::Browse : Step::Rewind;
                presses_ = 0;
                offers_.clear();
            }
            return;
        // offers_ serves here as a memory of one item. The same name after a press of the arrow
        // means the list did not move, so this is its start. Opened on C of A, B, C: C, B and A
        // are seen, then A again, and browsing begins with an empty list.
        case Step::Rewind:
            if (!name) return;
            if (!offers_.empty() && offers_.back().name == name->text->text) {
                offers_.clear();
                presses_ = 0;
                step_ = Step::Browse;
                return;
            }
            offers_.clear();
            offers_.push_back({name->text->text, action->text->text});
            if (++presses_ > kMostItems || !TapText("<")) step_ = Step::Browse;
            return;
        case Step::Browse: {
            if (!name) return;
            const std::string& n = name->text->text;
            // The first name again means the list has wrapped round; the last one again means it
            // stopped at its end. With A, B, C recorded, either A or C ends the browsing. An arrow
            // that cannot be pressed at the last item ends it in the same way.
            const bool again = !offers_.empty() && (offers_.front().name == n || offers_.back().name == n);
            if (!again && offers_.size() < static_cast<size_t>(kMostItems)) {
                offers_.push_back({n, action->text->text});
                TapText(">");
                return;
            }
            // Seen them all: the cheapest it can pay for, the first of equal prices.
            const int coins = CoinsShown();
            int best = -1;
            for (const Offer& o : offers_) {
                // Items already owned show no price and are passed over.
                if (!StartsWith(o.action, "Buy ")) continue;
                const int price = ScreenReader::NumberIn(o.action);
                // With 500 coins and prices of 800, 300 and 300, the first is too dear, the second
                // is taken and the third does not replace it because it is not lower. A price that
                // cannot be read is -1 and is skipped.
                if (price >= 0 && price <= coins && (best < 0 || price < best)) {
                    best = price;
                    target_ = o.name;
                }
            }
            Log::Info("menu bot: %zu %s seen, %d coins, buying %s", offers_.size(),
                      weapons ? "guns" : "heroes", coins, target_.empty() ? "nothing" : target_.c_str());
            presses_ = 0;
            step_ = target_.empty() ? Step::Leave : Step::Seek;
            return;
        }
        // Walks back from where browsing stopped. The name is compared before the arrow is
        // pressed, so an item already in view costs no press. In A, B, C with B wanted and C in
        // view, one press is enough.
        case Step::Seek:
            if (!name) return;
            if (name->text->text == target_) {
                step_ = Step::Buy;
            } else if (++presses_ > kMostItems || !TapText("<")) {
                step_ = Step::Leave;
            }
            return;
        // The purchase counts as made only when the price has given way to Select. Each press
        // restarts sinceTap_, so the three seconds run out only when neither the wanted offer nor
        // Select is there.
        case Step::Buy:
            if (buy && name && name->text->text == target_) {
                TapText(buy->text->text);
            } else if (select) {
                (weapons ? r.weaponBought : r.heroBought) = target_;
                step_ = Step::Select;
            } else if (sinceTap_ > 3.0f) {
                step_ = Step::Leave;
            }
            return;
        // Pressed until the button reads Selected, and only then is the choice recorded.
        case Step::Select:
            if (select) {
                TapText("Select");
            } else if (selected) {
                (weapons ? r.weaponSelected : r.heroSelected) = target_;
                step_ = Step::Leave;
            }
            return;
        // Shop never sets Reading; it stands here so that the switch covers every step. BACK is
        // pressed on each look until the menu shows, where Leave ends the goal.
        case Step::Reading:
        case Step::Leave:
            // Out: the weapon shop's first back leaves the gun, the second the shop.
            TapText("BACK");
            return;
    }
}

// Works from whichever screen is showing and keeps no step of its own. The goal ends only when a
// card has been pressed.
void MenuBot::PlayMap(Screen s) {
    if (s == Screen::Home) {
        TapText("PLAY");
        return;
    }
    if (s == Screen::HeroShop) {
        TapText("BACK");
        return;
    }
    if (s != Screen::MapList) return;
    // The cards that launch: in this build and not locked.
    int launchable = 0;
    // The cards and their texts belong to the reader and hold only until its next look, so they
    // must not be kept across frames.
    const auto& cards = screen_.Cards();
    for (const ScreenReader::Card& c : cards) {
        const bool locked = std::any_of(c.texts.begin(), c.texts.end(), [](const ScreenReader::Item* i) {
            return i->text->text == "LOCKED" || i->text->text == "NOT IN THIS BUILD";
        });
        if (!locked) ++launchable;
    }
    if (launchable == 0) {
        Log::Warn("menu bot: no map on the list launches; stopping");
        GoTo(Goal::Done);
        // Must follow GoTo, which has just written "done" to the same field.
        Current().step = "no-map";
        return;
    }
    // Counts only the cards that launch. With nextMap_ at 4 and three such cards, pick is 1: one
    // is passed over and the second is launched.
    int pick = nextMap_ % launchable;
    for (const ScreenReader::Card& c : cards) {
        // Must be the same test as in the count above, or pick could point past the last card that
        // launches.
        const bool locked = std::any_of(c.texts.begin(), c.texts.end(), [](const ScreenReader::Item* i) {
            return i->text->text == "LOCKED" || i->text->text == "NOT IN THIS BUILD";
        });
        // A locked card is dropped before pick is lowered, so it does not use up a turn.
        if (locked || pick-- > 0) continue;
        // Nothing has been counted yet, so a card that is covered is simply tried again at the
        // next look.
        if (!screen_.Tappable(c.rect.Center())) return;
        // The menu's object count: the same before every launch unless something leaks.
        Log::Info("menu bot: launching %s; %zu objects in the menu", c.texts.front()->text->text.c_str(),
                  world_.ObjectCount());
        TapAt(c.rect.Center());
        ++nextMap_;
        // Counted at the press, before the map is known to load. WatchResults takes it back if the
        // menu is still there much later.
        ++Current().matches;
        Next();
        return;
    }
}

void MenuBot::WatchResults(Screen s) {
    if (s == Screen::Home || s == Screen::MapList) {
        // Still in the menu long after the launch: the press did not take.
        if (sinceTap_ > kRelaunchAfter &&
            std::find(goals_.begin(), goals_.end(), Goal::PlayMap) != goals_.end()) {
            // PlayMap counts the launch again when it presses a card, so the one that failed is
            // taken off first.
            --Current().matches;
            GoTo(Goal::PlayMap);
        }
        return;
    }
    if (s != Screen::Results) {
        buttonsShownFor_ = 0.0f;
        return;
    }
    // The results have each figure under its caption, where the menu has it to the right.
    const auto below = [this](const char* caption) -> const ScreenReader::Item* {
        const ScreenReader::Item* label = screen_.Find(caption);
        return label ? screen_.Below(*label) : nullptr;
    };
    // A caption that this results screen does not show gives -1.
    const auto number = [&below](const char* caption) {
        const ScreenReader::Item* v = below(caption);
        return v ? ScreenReader::NumberIn(v->text->text) : -1;
    };
    ResultsSight now;
    now.kills = number("KILLS");
    now.coins = number("COINS");
    now.waves = number("WAVES");
    if (const ScreenReader::Item* t = below("TIME SURVIVED")) now.time = t->text->text;
    // Compares with the previous look, so the first one proves nothing. Kills going from 3 to 7
    // set the flag, and it then stays set for the rest of this screen.
    if (watchingResults_) {
        now.countedUp = watching_.countedUp || now.kills > watching_.kills || now.coins > watching_.coins ||
                        now.waves > watching_.waves || now.time != watching_.time;
    }
    watching_ = now;
    watchingResults_ = true;
    if (!screen_.Shows("MENU") || !screen_.Shows("REPLAY")) {
        buttonsShownFor_ = 0.0f;
        return;
    }
    // The time grows by about 0.1 seconds a look, so the press comes at about the eighth look in a
    // row that shows both buttons.
    if (buttonsShownFor_ < kButtonsSettle) return;
    Record& r = Current();
    // Endless play takes the replay and the menu by turns, so both ways back into a map are used.
    const bool replay = plan_ == Plan::Endless && r.matches % 2 == 1;
    if (!TapText(replay ? "REPLAY" : "MENU")) return;
    // Recorded only after the press went through, so a match gives one entry however many looks it
    // took. The figures are those of this last look.
    r.results.push_back(watching_);
    // The object count on the results screen: the same after every match unless something leaks.
    Log::Info("menu bot: match %d: results %d kills, %d coins, %d waves; %zu objects; pressing %s", r.matches,
              watching_.kills, watching_.coins, watching_.waves, world_.ObjectCount(),
              replay ? "REPLAY" : "MENU");
    if (plan_ == Plan::Endless) {
        if (replay) {
            // A replay starts a match without passing through PlayMap or GoTo, so the count and
            // the resets are done here. Otherwise the next results would be compared with this
            // match's.
            ++r.matches;
            buttonsShownFor_ = 0.0f;
            watchingResults_ = false;
        } else {
            GoTo(Goal::PlayMap);
        }
        return;
    }
    Next();
}

// False when the text is not shown or a tap there would not reach a working button. Callers move
// on only when it is true. It goes by the last look and takes the first item with exactly this
// text.
bool MenuBot::TapText(std::string_view text) {
    const ScreenReader::Item* i = screen_.Find(text);
    if (!i) return false;
    const Vec2 p = i->rect.Center();
    if (!screen_.Tappable(p)) return false;
    TapAt(p);
    return true;
}

// Only puts the finger down; BeginFrame lifts it on the next frame. There is one tapAt_, so a look
// may lead to one tap at most.
void MenuBot::TapAt(Vec2 pixel) {
    input_->PushTouch(InputEventType::TouchDown, kFinger, pixel);
    tapAt_ = pixel;
    releasing_ = true;
    sinceTap_ = 0.0f;
    ++Current().taps;
}

}  // namespace dw
