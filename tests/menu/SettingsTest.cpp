// The settings and statistics panels: first-launch knobs and stored keys, the switches, the
// resolution list and its wrap, the records, the links and the one-time rate reward.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/Settings.h"
#include "menu/save/PrefKeys.h"
#include "menu/save/SaveOperations.h"
#include "platform/app/Application.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerMaker.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// The menu scene's settings with every control it drives; the screen is 1920x1080.
class SettingsWorld {
public:
    // The caller supplies the data folder, so a second SettingsWorld on the same folder acts as
    // the next launch. The controls are wired before a frame runs, because the first frame reads
    // the stored values and sets knobs, labels and light from them. The screen size comes first,
    // since the resolution entries are fractions of it.
    explicit SettingsWorld(const std::string& dataDir, int coins = 0) : tw(WorldConfig{.dataDir = dataDir}) {
        Application::SetScreen(1920, 1080, false);
        // Records the address and reports success, so no browser opens. The lambda holds this,
        // which is why the destructor has to remove it.
        Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        QualitySettings::antiAliasing = 0;
        GameObject* p = tw.Make("Progress");
        p->tag = tags::kProgress;
        progress = p->AddComponent<InGameProgress>();
        maker = tw.MakeWith<PlayerMaker>(names::kPlayerMaker);
        // Zero does not clear the balance: it leaves what PlayerMaker already has from the data
        // folder, which the test of a second launch relies on.
        if (coins) maker->MyMoney = coins;
        menu = Canvas_("Menu");
        panel = Canvas_("SettingsPanel");
        stats = Canvas_("StatsPanel");
        panel->gameObject().SetActive(false);
        stats->gameObject().SetActive(false);
        s = tw.MakeWith<Settings>("Settings");
        s->menuCanvas = menu;
        s->settingCanvas = panel;
        s->statCanvas = stats;
        s->aaButton = aa = Knob("AA");
        s->musicButton = music = Knob("Music");
        s->shadowButton = shadow = Knob("Shadow");
        s->shakeButton = shake = Knob("Shake");
        light = tw.MakeWith<Light>("Lamp");
        s->menuLight = light;
        s->maxKills = Label("maxKills");
        s->max_Timed_Kills = Label("maxTimedKills");
        s->maxTime = Label("maxTime");
        s->maxWaves = Label("maxWaves");
        s->totalKills = Label("totalKills");
        s->totalWaves = Label("totalWaves");
        s->coinsCount = Label("coins");
        s->resText = Label("res");
        rate = tw.Make("Rate");
        s->rateButton = rate;
    }
    // Opener, screen and sample count are static and would otherwise reach the next test.
    ~SettingsWorld() {
        Application::SetUrlOpener(nullptr);
        Application::SetScreen(1280, 720, false);
        QualitySettings::antiAliasing = 0;
    }

    Canvas* Canvas_(const char* name) {
        GameObject* o = tw.Make(name);
        o->AddComponent<RectTransform>();
        return o->AddComponent<Canvas>();
    }
    // KnobX reads the position from the RectTransform, so a knob needs one beside its Image.
    Image* Knob(const char* name) {
        GameObject* o = tw.Make(name);
        o->AddComponent<RectTransform>();
        return o->AddComponent<Image>();
    }
    Text* Label(const char* name) { return tw.MakeWith<Text>(name); }
    static float KnobX(const Image* k) {
        return k->gameObject().GetComponent<RectTransform>()->anchoredPosition.x;
    }
    // On: at +21 in the on colour; off: at -21 in the off colour. Anything else is neither.
    std::optional<bool> KnobState(const Image* k) const {
        // Position and colour have to agree. A knob that moved but kept its old colour gives
        // nullopt, which equals neither true nor false, so a check for either state fails.
        if (KnobX(k) == 21.0f && k->color == s->onColor) return true;
        if (KnobX(k) == -21.0f && k->color == s->offColor) return false;
        return std::nullopt;
    }
    // An absent key gives nullopt instead of a number, so a test can tell a key that was not
    // written from a stored 0.
    std::optional<int> Stored(const char* key) {
        if (!tw->prefs().HasKey(key)) return std::nullopt;
        return tw->prefs().GetInt(key);
    }

    TestWorld tw;
    InGameProgress* progress = nullptr;
    PlayerMaker* maker = nullptr;
    Canvas *menu = nullptr, *panel = nullptr, *stats = nullptr;
    Settings* s = nullptr;
    Image *aa = nullptr, *music = nullptr, *shadow = nullptr, *shake = nullptr;
    Light* light = nullptr;
    GameObject* rate = nullptr;
    std::vector<std::string> opened;
};

// One frame with no switch pressed shows what the launch does by itself. Shake and shadows get a
// key at once, while anti-aliasing and music stay absent, so their states, off and on, are
// defaults and not stored values.
TEST(Settings, FirstLaunchShowsShadowsAndMusicOnAndStoresShakeAndShadowsAtOnce) {
    TempDir dir;
    SettingsWorld w(dir.path());
    w.tw.Frame();
    EXPECT_EQ(w.KnobState(w.aa), false);
    EXPECT_EQ(w.KnobState(w.music), true);
    EXPECT_EQ(w.KnobState(w.shadow), true);
    EXPECT_EQ(w.KnobState(w.shake), false);
    EXPECT_EQ(w.Stored(prefkeys::kShake), 0);
    EXPECT_EQ(w.Stored(prefkeys::kShadows), 1);
    EXPECT_EQ(w.Stored(prefkeys::kAntiAliasing), std::nullopt) << "stored only when switched";
    EXPECT_EQ(w.Stored(prefkeys::kMusic), std::nullopt) << "stored only when switched";
    EXPECT_EQ(w.light->shadows, LightShadows::Hard);
    EXPECT_EQ(QualitySettings::antiAliasing, 0) << "the stored value is not applied at launch";
    EXPECT_TRUE(w.rate->ActiveSelf()) << "the rate offer stands on a first launch";
}

// Only a stored 1 counts as on: the row of 2s shows that a value other than zero is not enough.
// Shadows are written back from the flag, so a stored 2 becomes 0 at launch.
TEST(Settings, StoredSwitchesSetTheKnobsAndTheMenuLight) {
    struct Case {
        int aa, music, shadows, shake;
    };
    const Case cases[] = {{1, 0, 0, 1}, {0, 1, 1, 0}, {2, 2, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aa << c.music << c.shadows << c.shake);
        TempDir dir;
        SettingsWorld w(dir.path());
        w.tw->prefs().SetInt(prefkeys::kAntiAliasing, c.aa);
        w.tw->prefs().SetInt(prefkeys::kMusic, c.music);
        w.tw->prefs().SetInt(prefkeys::kShadows, c.shadows);
        w.tw->prefs().SetInt(prefkeys::kShake, c.shake);
        // InGameProgress was created before these keys were stored, so it has to read them again
        // before the frame in which the knobs are set.
        w.progress->UpdateSettingsMenu();
        w.tw.Frame();
        EXPECT_EQ(w.KnobState(w.aa), c.aa == 1);
        EXPECT_EQ(w.KnobState(w.music), c.music == 1);
        EXPECT_EQ(w.KnobState(w.shadow), c.shadows == 1);
        EXPECT_EQ(w.KnobState(w.shake), c.shake == 1);
        EXPECT_EQ(w.light->shadows, c.shadows == 1 ? LightShadows::Hard : LightShadows::None);
        EXPECT_EQ(w.Stored(prefkeys::kShadows), c.shadows == 1 ? 1 : 0) << "rewritten from the record";
    }
}

// Member pointers let one body test four switches: the method to call, the knob it moves and the
// flag it flips. The first press inverts the launch state and the second restores it, which covers
// both directions whatever the default is. No frame runs between press and check, so the change
// has to happen inside the call.
TEST(Settings, EachSwitchFlipsItsKnobItsFlagAndItsStoredKeyBothWays) {
    struct Case {
        const char* key;
        void (Settings::*toggle)();
        Image* SettingsWorld::*knob;
        bool InGameProgress::*flag;
    };
    const Case cases[] = {
        {prefkeys::kAntiAliasing, &Settings::SetAA, &SettingsWorld::aa, &InGameProgress::IsAAOn},
        {prefkeys::kMusic, &Settings::MusicToggle, &SettingsWorld::music, &InGameProgress::IsMusicOn},
        {prefkeys::kShadows, &Settings::ShadowToggle, &SettingsWorld::shadow, &InGameProgress::IsShadowOn},
        {prefkeys::kShake, &Settings::ShakeToggle, &SettingsWorld::shake, &InGameProgress::IsShakeOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TempDir dir;
        SettingsWorld w(dir.path());
        w.tw.Frame();
        const bool before = w.progress->*c.flag;
        for (int press = 1; press <= 2; ++press) {
            (w.s->*c.toggle)();
            const bool now = press == 1 ? !before : before;
            EXPECT_EQ(w.progress->*c.flag, now);
            EXPECT_EQ(w.KnobState(w.*c.knob), now);
            EXPECT_EQ(w.Stored(c.key), now ? 1 : 0);
        }
        // The stored key survives a restart.
        SettingsWorld again(dir.path());
        again.tw.Frame();
        EXPECT_EQ(again.progress->*c.flag, before);
    }
}

// The stored 1 makes the first press turn the switch off. The first frame leaves the 4 alone
// although the switch is on; here only SetAA changes the sample count, to 0 for off and 2 for on,
// so the earlier 4 does not come back.
TEST(Settings, AntiAliasingOffAndOnAgainAppliesNoneThenTwoSamples) {
    TempDir dir;
    SettingsWorld w(dir.path());
    w.tw->prefs().SetInt(prefkeys::kAntiAliasing, 1);
    w.progress->UpdateSettingsMenu();
    QualitySettings::antiAliasing = 4;  // whatever the build started with
    w.tw.Frame();
    EXPECT_EQ(QualitySettings::antiAliasing, 4);
    w.s->SetAA();
    EXPECT_EQ(QualitySettings::antiAliasing, 0);
    w.s->SetAA();
    EXPECT_EQ(QualitySettings::antiAliasing, 2);
}

// Shadows are on at a first launch, so the presses go from hard to none and back. The light
// follows inside the call, without waiting for a frame.
TEST(Settings, TheShadowSwitchTurnsTheMenuLightsShadowsOffAndOn) {
    TempDir dir;
    SettingsWorld w(dir.path());
    w.tw.Frame();
    w.s->ShadowToggle();
    EXPECT_EQ(w.light->shadows, LightShadows::None);
    w.s->ShadowToggle();
    EXPECT_EQ(w.light->shadows, LightShadows::Hard);
}

// The entries are a half, three quarters and the whole of the 1920 x 1080 screen, with ids 0, 1
// and 2. The next step from 2 gives 0 and the previous one from 0 gives 2, while an id outside the
// list, such as 3 or -1, is read as 1. Each case has its own world, because applying an entry
// changes the screen size.
TEST(Settings, TheResolutionStepsThroughThreeEntriesAndWrapsBothWays) {
    struct Case {
        std::optional<int> stored;
        std::optional<bool> step;  // next (true) or previous (false) after the first frame
        int id;
        const char* text;
        int width, height;
    };
    const Case cases[] = {
        {{}, {}, 1, "1440 X 810", 1440, 810},  // nothing stored: three quarters
        {0, {}, 0, "960 X 540", 960, 540},        {2, {}, 2, "1920 X 1080", 1920, 1080},
        {2, true, 0, "960 X 540", 960, 540},       // next from the full entry wraps to half
        {0, false, 2, "1920 X 1080", 1920, 1080},  // previous from half wraps to full
        {1, true, 2, "1920 X 1080", 1920, 1080},  {1, false, 0, "960 X 540", 960, 540},
        {0, true, 1, "1440 X 810", 1440, 810},    {2, false, 1, "1440 X 810", 1440, 810},
        {3, {}, 1, "1440 X 810", 1440, 810},  // a damaged index: the default entry
        {-1, {}, 1, "1440 X 810", 1440, 810},
    };
    for (const Case& c : cases) {
        // A case with nothing stored prints as 99; the number is only a label in the log and is
        // not written to the preferences.
        SCOPED_TRACE(testing::Message() << "stored " << c.stored.value_or(99) << " step "
                                        << (c.step ? (*c.step ? "next" : "previous") : "none"));
        TempDir dir;
        SettingsWorld w(dir.path());
        if (c.stored) w.tw->prefs().SetInt(prefkeys::kResolutionId, *c.stored);
        w.tw.Frame();
        // The step comes after the frame, when resId already holds the stored entry it starts
        // from.
        if (c.step) {
            w.s->ChangeResolution(*c.step);
            EXPECT_EQ(w.Stored(prefkeys::kResolutionId), c.id);
        }
        EXPECT_EQ(w.s->resId, c.id);
        EXPECT_EQ(w.s->resText->text, c.text);
        EXPECT_EQ(Application::ScreenWidth(), c.width);
        EXPECT_EQ(Application::ScreenHeight(), c.height);
        EXPECT_TRUE(Application::IsFullScreen());
    }
}

// Minutes are the seconds divided by 60 and seconds the remainder, each with at least two digits:
// 125 is 2 * 60 + 5, shown as 02:05. Minutes do not turn into hours, so 6000 shows 100:00, and a
// negative time shows as zero. The other five records have different values, so two swapped labels
// would fail.
TEST(Settings, StatisticsShowTheStoredRecordsAndTheBestTimeAsMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* shown;
    };
    const Case cases[] = {{0, "00:00"},    {59, "00:59"},    {60, "01:00"}, {125, "02:05"},
                          {5999, "99:59"}, {6000, "100:00"}, {-5, "00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        TempDir dir;
        SettingsWorld w(dir.path());
        w.tw->prefs().SetInt(prefkeys::kMaxTime, c.seconds);
        w.tw->prefs().SetInt(prefkeys::kHighestKills, 42);
        w.tw->prefs().SetInt(prefkeys::kHighestKillsT, 17);
        w.tw->prefs().SetInt(prefkeys::kHighestWaves, 9);
        w.tw->prefs().SetInt(prefkeys::kTotalKills, 1234);
        w.tw->prefs().SetInt(prefkeys::kTotalWaves, 88);
        w.tw.Frame();
        EXPECT_EQ(w.s->maxTime->text, c.shown);
        EXPECT_EQ(w.s->maxKills->text, "42");
        EXPECT_EQ(w.s->max_Timed_Kills->text, "17");
        EXPECT_EQ(w.s->maxWaves->text, "9");
        EXPECT_EQ(w.s->totalKills->text, "1234");
        EXPECT_EQ(w.s->totalWaves->text, "88");
    }
}

TEST(Settings, StatisticsWithNothingStoredShowZeros) {
    TempDir dir;
    SettingsWorld w(dir.path());
    w.tw.Frame();
    // With no keys stored, the labels must still be written: an empty text would fail as well as a
    // wrong number.
    for (Text* t : {w.s->maxKills.Get(), w.s->max_Timed_Kills.Get(), w.s->maxWaves.Get(),
                    w.s->totalKills.Get(), w.s->totalWaves.Get()})
        EXPECT_EQ(t->text, "0") << t->gameObject().name;
    EXPECT_EQ(w.s->maxTime->text, "00:00");
}

// Each toggle switches two canvases in opposite directions. ActiveSelf reads a canvas's own
// switch, so both are checked: a panel that opens over a menu left active would fail.
TEST(Settings, EachPanelReplacesTheMenuCanvasAndGivesItBack) {
    TempDir dir;
    SettingsWorld w(dir.path());
    w.tw.Frame();
    w.s->SettingToggle(true);
    EXPECT_FALSE(w.menu->gameObject().ActiveSelf());
    EXPECT_TRUE(w.panel->gameObject().ActiveSelf());
    w.s->SettingToggle(false);
    EXPECT_TRUE(w.menu->gameObject().ActiveSelf());
    EXPECT_FALSE(w.panel->gameObject().ActiveSelf());
    w.s->StatsToggle(true);
    EXPECT_FALSE(w.menu->gameObject().ActiveSelf());
    EXPECT_TRUE(w.stats->gameObject().ActiveSelf());
    w.s->StatsToggle(false);
    EXPECT_TRUE(w.menu->gameObject().ActiveSelf());
    EXPECT_FALSE(w.stats->gameObject().ActiveSelf());
}

TEST(Settings, TheSocialButtonsOpenTheBuildsAddresses) {
    struct Case {
        void (Settings::*open)();
        const char* url;
    };
    const Case cases[] = {{&Settings::OpenFaceBook, build::kFacebookUrl},
                          {&Settings::OpenInstagram, build::kInstagramUrl},
                          {&Settings::OpenTwitter, build::kTwitterUrl},
                          {&Settings::OpenYoutube, build::kYoutubeUrl}};
    TempDir dir;
    SettingsWorld w(dir.path());
    w.tw.Frame();
    for (const Case& c : cases) {
        // Emptied for each case, so a press has to open exactly one address.
        w.opened.clear();
        (w.s->*c.open)();
        EXPECT_EQ(w.opened, std::vector<std::string>{c.url});
        EXPECT_TRUE(Application::IsSafeUrl(c.url));
    }
    EXPECT_EQ(w.maker->MyMoney, 0) << "only the store page pays";
}

// The reward is paid once, 120 + 80 = 200; after that neither a second press nor a new world on
// the same folder adds to it. The inner block ends the first world before the second one opens the
// folder.
TEST(Settings, TheRateRewardPays80OncePerInstallation) {
    TempDir dir;
    {
        SettingsWorld w(dir.path(), 120);
        w.tw.Frame();
        w.s->OpenPlayStore();
        EXPECT_EQ(w.opened, std::vector<std::string>{build::kStorePageUrl});
        EXPECT_EQ(w.maker->MyMoney, 200);
        EXPECT_EQ(w.s->coinsCount->text, "200");
        EXPECT_FALSE(w.rate->ActiveSelf());
        w.s->OpenPlayStore();  // a second press before the button is gone
        EXPECT_EQ(w.maker->MyMoney, 200);
        EXPECT_EQ(w.opened.size(), 2u) << "the page still opens";
        // It starts at -1, so a load that leaves it untouched fails the check. Loading while the
        // first world still runs shows that the coins were saved when they were paid and not at
        // exit.
        int saved = -1;
        SaveOperations::LoadCoins(w.tw->dataFolder(), saved);
        EXPECT_EQ(saved, 200);
    }
    // The next launch: the button is hidden from the first frame and pays nothing.
    SettingsWorld w(dir.path());
    // This world was opened without coins, so the 200 has to come from the data folder, and it is
    // there before the first frame.
    EXPECT_EQ(w.maker->MyMoney, 200) << "the balance was saved";
    w.tw.Frame();
    EXPECT_FALSE(w.rate->ActiveSelf());
    w.s->OpenPlayStore();
    EXPECT_EQ(w.maker->MyMoney, 200);
}

}  // namespace
}  // namespace dw::test
