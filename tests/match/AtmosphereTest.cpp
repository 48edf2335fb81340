// The match atmosphere: the settings, the one draw of time of day and rain, snow, the lightning's
// rhythm, the note shown for a far-flung body and the health bars facing the camera.
#include <gtest/gtest.h>

#include <string>

#include "match/GameLogic.h"
#include "match/InGameProgress.h"
#include "menu/save/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "support/MapWorld.h"

namespace dw::test {
namespace {

// The three ambient colours all differ, so the sky colour alone shows which time of day was
// applied. The day colour is not handed to the driver: MapFor writes it into RenderSettings, and a
// day match must still show it after the draw.
constexpr Color kDayAmbient{0.5f, 0.5f, 0.5f, 1};
constexpr Color kEveAmbient{0.6f, 0.4f, 0.3f, 1};
constexpr Color kNightAmbient{0.1f, 0.1f, 0.2f, 1};
// Above the hero, who stands at y 0. The snow starts one unit higher, so a height check fails if
// an effect drops to the hero's level or takes the other one's height.
constexpr float kRainHeight = 7.0f;

// What one test case varies. Cases name only the fields they change, and designated initialisers
// must follow the order of declaration, so reordering these fields breaks the calls below.
struct AtmosConfig {
    bool endless = false;
    bool snowy = false;
    bool progress = true;  // a progress record in the scene
    bool musicOn = true;
    bool shadowsOn = true;
    bool ambientOnAtStart = false;
};

// The scene objects the driver's atmosphere works on, as a map designer wires them.
struct AtmosParts {
    InGameProgress* progress = nullptr;
    Light *sun = nullptr, *evening = nullptr, *thunder = nullptr;
    GameObject *nightFx = nullptr, *rain = nullptr, *snow = nullptr, *techDiff = nullptr, *body = nullptr;
    AudioSource *music = nullptr, *ambient = nullptr;
    Camera* camera = nullptr;
};

// Owns one map built for one case, plus pointers to the scene objects placed in it. A test queues
// its random values after construction and before the first Frame, because the match makes its
// draw in that frame.
class AtmosWorld {
public:
    explicit AtmosWorld(const AtmosConfig& c = {}) : cfg_(c), map_(MapFor(c, parts)) {}

    MapWorld& map() { return map_; }
    GameLogic& logic() { return *map_.logic; }
    void Frame() { map_.Frame(); }
    void Seconds(double s) { map_.Seconds(s); }
    void Queue(std::initializer_list<double> v) { map_.Queue(v); }
    double Now() { return map_.world().clock().Time(); }
    void StepUntil(double t) {
        while (Now() + map_.tw().frameTime() <= t) Frame();
    }

    // Must stay declared before map_. Members are built in declaration order, and MapFor passes a
    // reference to this struct into the map's set-up; declared later, its null defaults would be
    // written over the pointers filled in there.
    AtmosParts parts;

private:
    // Static, because it runs in the initialiser list before map_ exists. The set-up lambda copies
    // the config but holds the parts by reference, so the pointers land in the AtmosWorld member
    // itself.
    static MapConfig MapFor(const AtmosConfig& c, AtmosParts& p) {
        // Render settings are shared by the whole process. Without the reset, the evening or night
        // sky of one case would still be there when the next case starts; the day colour goes in
        // after it so that it survives.
        RenderSettings::Reset();
        RenderSettings::ambientLight = kDayAmbient;
        MapConfig m;
        m.endless = c.endless;
        // Frames of 0.01 s are fine enough to look inside a 0.1 s flash and inside the 0.2 s gap
        // between two flashes.
        m.frameTime = 0.01f;
        // Off the origin, with different x and z, so an effect left at the origin or given swapped
        // coordinates is noticed.
        m.heroPosition = {3, 0, -4};
        m.setUpLogic = [c, &p](GameLogic& g) {
            World& w = g.world();
            g.activated = false;  // no spawn loop: its spawn-point draws would eat queued draws
            // Both switches are written for each world that has a record, and before the component
            // is added, so a case does not depend on what an earlier one stored. Without a record
            // nothing is stored and the driver finds no progress object.
            if (c.progress) {
                // The player's switches as the settings screen stores them; the record reads them.
                Prefs::SetInt(prefkeys::kMusic, c.musicOn ? 1 : 0);
                Prefs::SetInt(prefkeys::kShadows, c.shadowsOn ? 1 : 0);
                GameObject* o = w.CreateObject("Progress");
                o->tag = tags::kProgress;
                p.progress = o->AddComponent<InGameProgress>();
            }
            auto light = [&w](const char* name, LightType type) {
                Light* l = w.CreateObject(name)->AddComponent<Light>();
                l->type = type;
                return l;
            };
            p.sun = light("Sun", LightType::Directional);
            // Starts as the opposite of what the setting asks for, so the shadow test passes only
            // if the driver really changes it. With shadowsOn false the sun therefore begins with
            // Hard shadows.
            p.sun->shadows = c.shadowsOn ? LightShadows::None : LightShadows::Hard;  // the setting decides
            p.evening = light("EveningSun", LightType::Directional);
            p.evening->SetEnabled(false);
            // Off at two levels, which the tests read separately: the object becomes active with
            // the rain, while the component's enabled state is the flash itself.
            p.thunder = light("Lightning", LightType::Point);
            p.thunder->SetEnabled(false);
            p.thunder->gameObject().SetActive(false);
            p.nightFx = w.CreateObject("NightFx");
            p.nightFx->SetActive(false);
            p.rain = w.CreateObject("Rain");
            // Far from the hero in x and z, so the effect has to be moved to pass the follow
            // check; the same goes for the snow below.
            p.rain->transform().SetPosition({-20, kRainHeight, 30});
            p.rain->SetActive(false);
            // On other maps p.snow stays null, and the driver is given that null as its snow
            // effect.
            if (c.snowy) {
                p.snow = w.CreateObject("Snow");
                p.snow->transform().SetPosition({25, kRainHeight + 1, -7});
                p.snow->SetActive(false);
            }
            p.music = w.CreateObject("Music")->AddComponent<AudioSource>();
            p.ambient = w.CreateObject("Ambience")->AddComponent<AudioSource>();
            for (AudioSource* s : {p.music, p.ambient}) {
                s->clip = SilentClip(s == p.music ? "music" : "wind");
                // A looping source does not run out by itself, so IsPlaying later tells whether it
                // was started or stopped, not how long the clip is.
                s->loop = true;
                s->playOnActivate = true;
            }
            p.ambient->SetEnabled(c.ambientOnAtStart);
            p.techDiff = w.CreateObject("TechDiff");
            p.techDiff->SetActive(false);
            p.body = w.CreateObject("HeroBody");
            GameObject* cam = w.CreateObject("Camera");
            cam->tag = tags::kMainCamera;
            cam->transform().SetEulerAngles({47, 30, 0});
            p.camera = cam->AddComponent<Camera>();

            // One light fills both roles, so the shadow setting and the daylight switch are both
            // read from the sun.
            g.mainLight = p.sun;
            g.day = p.sun;
            g.evening = p.evening;
            g.thunder = p.thunder;
            g.ambientEve = kEveAmbient;
            g.ambientNight = kNightAmbient;
            g.nightFx = p.nightFx;
            g.rainPs = p.rain;
            g.snowPs = p.snow;
            g.musicPlayer = p.music;
            g.AmbAudio = p.ambient;
            g.thunderClap = SilentClip("thunder");
            g.techDiff = p.techDiff;
            // The body is an object apart from the hero, so a test can fling it away without
            // moving the hero.
            g.playerRoot = &p.body->transform();
        };
        return m;
    }

    AtmosConfig cfg_;
    MapWorld map_;
};

enum class Time { Day, Evening, Night };

const char* Name(Time t) {
    return t == Time::Day ? "day" : t == Time::Evening ? "evening" : "night";
}

// What the player sees of the time of day: which key light is on, the sky colour, the night effects.
void ExpectTime(AtmosWorld& a, Time t, const std::string& label) {
    // All three indicators are checked for each time, so a light left on from another time of day
    // fails as well as one that is missing.
    EXPECT_EQ(a.parts.sun->IsEnabled(), t == Time::Day) << label;
    EXPECT_EQ(a.parts.evening->IsEnabled(), t == Time::Evening) << label;
    EXPECT_EQ(a.parts.nightFx->ActiveSelf(), t == Time::Night) << label;
    const Color sky = t == Time::Day ? kDayAmbient : t == Time::Evening ? kEveAmbient : kNightAmbient;
    EXPECT_EQ(RenderSettings::ambientLight, sky) << label;
}

// Rain (or snow) falls around the hero: on, moved over the hero at its own height, and carried along.
void ExpectFollowsHero(AtmosWorld& a, GameObject* effect, float height, const std::string& label) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(effect->ActiveInHierarchy()) << label;
    Transform& hero = a.map().heroObject->transform();
    const Vec3 at = effect->transform().Position();
    EXPECT_NEAR(at.x, hero.Position().x, 1e-4f) << label;
    EXPECT_NEAR(at.z, hero.Position().z, 1e-4f) << label;
    EXPECT_NEAR(at.y, height, 1e-4f) << label;
    // No frame runs between this move and the reads below, so the effect has to move along with
    // the hero at once rather than catch up in a later update. The hero stays displaced after the
    // call.
    hero.SetPosition(hero.Position() + Vec3(5, 0, -2));
    EXPECT_NEAR(effect->transform().Position().x, hero.Position().x, 1e-4f) << label << ": follows";
    EXPECT_NEAR(effect->transform().Position().z, hero.Position().z, 1e-4f) << label << ": follows";
}

// ---- the one draw --------------------------------------------------------------------------------

struct DrawCase {
    int draw;
    Time time;
    bool rain;
};

// Each border is tried from both sides: night up to 24, evening from 25 to 34, day from 35, and
// rain up to 32. A draw of 25 to 32 is thus a rainy evening, while 33 and 34 give a dry one.
TEST(AtmosphereDraw, OneDrawChoosesTheTimeOfDayAndTheRain) {
    const DrawCase cases[] = {
        {1, Time::Night, true},    {24, Time::Night, true},    {25, Time::Evening, true},
        {32, Time::Evening, true}, {33, Time::Evening, false}, {34, Time::Evening, false},
        {35, Time::Day, false},    {100, Time::Day, false},
    };
    for (const DrawCase& c : cases) {
        AtmosWorld a;
        a.Queue({static_cast<double>(c.draw), 10});  // the draw, then the first pause of the lightning
        a.Frame();
        const std::string label = "draw " + std::to_string(c.draw) + " (" + Name(c.time) + ")";
        ExpectTime(a, c.time, label);
        EXPECT_EQ(a.parts.rain->ActiveSelf(), c.rain) << label;
        EXPECT_EQ(a.parts.thunder->gameObject().ActiveSelf(), c.rain) << label << ": lightning with the rain";
        // The count is already 1 after a single frame, because the rain opens with a flash.
        EXPECT_EQ(a.logic().thunderCount, c.rain ? 1 : 0) << label;
        if (c.rain) ExpectFollowsHero(a, a.parts.rain, kRainHeight, label);
    }
}

// In wave mode a draw of 1 would give a rainy night. The 20 seconds leave time for lightning to
// show up, and thunderCount would reveal a flash that had already gone out when the light is
// checked.
TEST(AtmosphereDraw, EndlessMapsStayInDaylightAndDryWhateverTheDraw) {
    for (int draw : {1, 24, 25, 33, 35, 100}) {
        AtmosWorld a({.endless = true});
        a.Queue({static_cast<double>(draw)});
        a.Frame();
        a.Seconds(20);
        const std::string label = "endless, draw " + std::to_string(draw);
        ExpectTime(a, Time::Day, label);
        EXPECT_FALSE(a.parts.rain->ActiveSelf()) << label;
        EXPECT_FALSE(a.parts.thunder->IsEnabled()) << label;
        EXPECT_EQ(a.logic().thunderCount, 0) << label;
    }
}

TEST(AtmosphereDraw, SnowyMapsSnowInBothModesAndWaveModeMayAlsoRain) {
    struct Case {
        bool endless;
        int draw;
        bool rain;
    } cases[] = {{false, 100, false}, {false, 10, true}, {true, 100, false}, {true, 10, false}};
    // The case of waves with draw 10 has rain and snow at once. The snow must be at its own height
    // of 8 there, not at the rain's 7.
    for (const Case& c : cases) {
        AtmosWorld a({.endless = c.endless, .snowy = true});
        a.Queue({static_cast<double>(c.draw), 10});
        a.Frame();
        const std::string label =
            std::string(c.endless ? "endless" : "waves") + ", draw " + std::to_string(c.draw);
        EXPECT_EQ(a.parts.rain->ActiveSelf(), c.rain) << label;
        ExpectFollowsHero(a, a.parts.snow, kRainHeight + 1, label);
    }
}

TEST(AtmosphereDraw, TheSetTimeAndSetWeatherBordersAlone) {
    struct Case {
        int rand;
        Time time;
        bool rain;
    } cases[] = {{24, Time::Night, true},    {25, Time::Evening, true},  {32, Time::Evening, true},
                 {33, Time::Evening, false}, {34, Time::Evening, false}, {35, Time::Day, false}};
    // The setters are called directly on a match that has settled on a dry day, so each case
    // checks a change from that state; for 35 nothing may change.
    for (const Case& c : cases) {
        AtmosWorld a;
        a.Queue({100, 10});  // the match itself draws a dry day
        a.Frame();
        a.logic().SetTime(c.rand);
        a.logic().SetWeather(c.rand);
        const std::string label = "rand " + std::to_string(c.rand);
        ExpectTime(a, c.time, label);
        EXPECT_EQ(a.parts.rain->ActiveSelf(), c.rain) << label;
    }
}

// ---- settings -------------------------------------------------------------------------------------

TEST(AtmosphereSettings, MusicOffPlaysTheAmbientSoundInstead) {
    // The two cases with music off have the same result: the ambient sound plays whether or not
    // the scene had it enabled, and the music stays silent although its source is set to play on
    // activation.
    struct Case {
        bool musicOn, ambientOnAtStart;
        bool musicPlays, ambientPlays;
    } cases[] = {
        {true, false, true, false},  // music on: the ambient sound keeps the scene's state
        {true, true, true, true},
        {false, false, false, true},
        {false, true, false, true},
    };
    for (const Case& c : cases) {
        AtmosWorld a({.musicOn = c.musicOn, .ambientOnAtStart = c.ambientOnAtStart});
        a.Queue({100});
        a.Frame();
        const std::string label = std::string("music ") + (c.musicOn ? "on" : "off") + ", ambient " +
                                  (c.ambientOnAtStart ? "on" : "off") + " in the scene";
        EXPECT_EQ(a.parts.music->IsPlaying(), c.musicPlays) << label;
        EXPECT_EQ(a.parts.ambient->IsPlaying(), c.ambientPlays) << label;
    }
}

TEST(AtmosphereSettings, TheSunCastsShadowsOnlyWhenTheSettingIsOn) {
    for (bool on : {true, false}) {
        AtmosWorld a({.shadowsOn = on});
        a.Queue({100});
        a.Frame();
        EXPECT_EQ(a.parts.sun->shadows, on ? LightShadows::Hard : LightShadows::None) << on;
    }
}

// With shadowsOn false the sun is built with Hard shadows, and Hard must remain because there is
// no record to apply a setting. The draw of 50 is above the evening range, hence day.
TEST(AtmosphereSettings, WithoutAProgressRecordTheSceneKeepsItsSoundAndShadows) {
    AtmosWorld a({.progress = false, .shadowsOn = false});
    a.Queue({50});
    a.Frame();
    EXPECT_TRUE(a.parts.music->IsPlaying());
    EXPECT_FALSE(a.parts.ambient->IsPlaying());
    EXPECT_EQ(a.parts.sun->shadows, LightShadows::Hard);
    ExpectTime(a, Time::Day, "the draw still happens");
}

// ---- lightning ------------------------------------------------------------------------------------

// Flashes and claps seen over time: the lightning light's state and the claps on the driver's source.
struct Observer {
    // Counts a flash when the light goes from off to on, so one lasting about ten frames counts
    // once. All frames must run through Step while observing; a flash that came and went in frames
    // run directly on the world would be missed.
    AtmosWorld& a;
    int flashes = 0;
    bool wasOn = false;
    // Read from the audio source's own request counter, so a clap requested between two steps is
    // not lost.
    uint32_t claps() const { return a.map().logicAudio->oneShotRequests; }
    void Step() {
        a.Frame();
        const bool on = a.parts.thunder->IsEnabled();
        if (on && !wasOn) ++flashes;
        wasOn = on;
    }
    // Takes an absolute time and runs only frames that end by it, so rounding may stop it one
    // frame early. That is why the checks below keep a few hundredths of a second away from the
    // expected events.
    void Until(double t) {
        while (a.Now() + a.map().tw().frameTime() <= t) Step();
    }
};

// With a pause of 6 the flashes fall near 0, 6, 6.2 and 12.2 s, and only those at 6 and 12.2 clap.
// The second pause counts from the flash at 6.2, not from the clap at 6. The two pause lengths
// show that the drawn value is used.
TEST(Lightning, SilentFlashThenAClapWithASilentDoubleFlashAfterEachPause) {
    for (int pause : {6, 15}) {
        AtmosWorld a;
        a.Queue({10, static_cast<double>(pause), 6});  // rain; the first pause; the next pause
        Observer o{a};
        o.Step();
        const std::string label = "pause " + std::to_string(pause);
        EXPECT_EQ(o.flashes, 1) << label << ": the rain starts with a flash";
        EXPECT_EQ(o.claps(), 0u) << label << ": the first flash is silent";
        o.Until(0.09);
        EXPECT_TRUE(a.parts.thunder->IsEnabled()) << label << ": a flash lasts 0.1 s";
        o.Until(0.13);
        EXPECT_FALSE(a.parts.thunder->IsEnabled()) << label;
        o.Until(pause - 0.04);
        EXPECT_EQ(o.flashes, 1) << label << ": quiet for the drawn whole seconds";
        o.Until(pause + 0.05);
        EXPECT_EQ(o.flashes, 2) << label;
        EXPECT_EQ(o.claps(), 1u) << label << ": the second flash claps";
        EXPECT_EQ(a.map().logicAudio->lastOneShot, a.logic().thunderClap) << label;
        // Falls in the dark gap: the second flash has gone out after 0.1 s and the third is not
        // due until 0.2 s.
        o.Until(pause + 0.16);
        EXPECT_EQ(o.flashes, 2) << label;
        o.Until(pause + 0.26);
        EXPECT_EQ(o.flashes, 3) << label << ": 0.2 s later the silent second flash";
        EXPECT_EQ(o.claps(), 1u) << label;
        EXPECT_EQ(a.logic().thunderCount, 3) << label;
        o.Until(pause + 6.16);
        EXPECT_EQ(o.flashes, 3) << label << ": the next pause (6 s) starts at the third flash";
        o.Until(pause + 6.26);
        EXPECT_EQ(o.flashes, 4) << label;
        EXPECT_EQ(o.claps(), 2u) << label;
    }
}

// Three of the six seconds pass before the pause. The 1000 frames inside it outlast the remaining
// three, so a timer that kept running would flash there. After resuming, 3.05 s more brings the
// total just past six.
TEST(Lightning, StandsStillWhileTheMatchIsPaused) {
    AtmosWorld a;
    a.Queue({10, 6});
    Observer o{a};
    o.Step();
    o.Until(3.0);
    a.logic().Pause();
    for (int i = 0; i < 1000; ++i) o.Step();  // ten real seconds
    EXPECT_EQ(o.flashes, 1);
    a.logic().UnPause();
    o.Until(a.Now() + 3.05);
    EXPECT_EQ(o.flashes, 2);
}

// ---- the far-flung body and the health bars --------------------------------------------------------

TEST(TechBeep, ShownOnlyAfterDeathWithTheBodyBeyondEighteenUnits) {
    // The health border lies at 1, not 0: 0.99 counts as dead and 1.0 does not. The distance must
    // exceed 18, as exactly 18 shows nothing.
    struct Case {
        float health;
        float distance;
        bool shown;
    } cases[] = {
        {0.0f, 18.05f, true},   {0.99f, 18.05f, true}, {1.0f, 18.05f, false},
        {100.0f, 40.0f, false}, {0.0f, 17.95f, false}, {0.0f, 18.0f, false},
    };
    for (const Case& c : cases) {
        AtmosWorld a;
        a.Queue({100});
        a.Frame();
        const Vec3 driver = a.logic().transform().Position();
        // The distance is measured from the driver's own object, not from the hero. An offset
        // along a single axis makes its length equal to the case's distance.
        a.parts.body->transform().SetPosition(driver + Vec3(0, 0, c.distance));
        a.map().heroScript->health = c.health;
        a.Frame();
        EXPECT_EQ(a.parts.techDiff->ActiveSelf(), c.shown)
            << "health " << c.health << ", body " << c.distance << " units away";
    }
}

// The canvas has to copy the camera's direction, not turn towards its position. Comparing Up as
// well as Forward pins the roll: ignoring the 5 degrees in the last case would give about 0.996,
// under the limit, which allows less than one degree of error.
TEST(BillboardUI, HealthBarCanvasFacesTheWayTheActiveCameraFaces) {
    AtmosWorld a;
    a.Queue({100});
    a.Frame();
    Transform& canvas = a.map().canvas->transform();
    Transform& cam = a.parts.camera->transform();
    for (const Vec3& euler : {Vec3(47, 30, 0), Vec3(70, -120, 0), Vec3(20, 200, 5)}) {
        cam.SetEulerAngles(euler);
        a.Frame();
        EXPECT_GT(glm::dot(canvas.Forward(), cam.Forward()), 0.9999f) << euler.y;
        EXPECT_GT(glm::dot(canvas.Up(), cam.Up()), 0.9999f) << euler.y;
    }
}

}  // namespace
}  // namespace dw::test
