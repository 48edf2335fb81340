// A headless results screen for the count-up tests: the progress record, the counter's texts in
// their panels, the shooter with tiny launch templates, the main camera and the panel's animator.
#pragma once

#include <string>
#include <vector>

#include "match/Counter.h"
#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "match/ZombieShooter.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace dw::test {

// The match the record holds when the screen starts.
struct RecordedMatch {
    // A constructor instead of default member values, so cases can name only the leading fields.
    RecordedMatch(int k = 0, int c = 0, int w = 0, bool e = false, std::string t = {}, bool d = false)
        : kills(k), coins(c), waves(w), endless(e), survTime(std::move(t)), doubler(d) {}
    int kills;
    int coins;
    int waves;
    bool endless;
    std::string survTime;
    bool doubler;
};

// A zombie clone with its "Hips" body, and a coin with a body; named so tests can find the clones.
inline const Template& LaunchZombie() {
    static const Template t("LaunchZombie", [](World& w) {
        GameObject* o = w.CreateObject("LaunchedZombie");
        w.CreateObject(names::kHips, o)->AddComponent<Rigidbody>();
        return o;
    });
    return t;
}
inline const Template& LaunchCoin() {
    static const Template t("LaunchCoin", [](World& w) {
        GameObject* o = w.CreateObject("LaunchedCoin");
        o->AddComponent<Rigidbody>();
        return o;
    });
    return t;
}

class ResultsWorld {
public:
    static constexpr int kScene = 5;
    static constexpr Vec3 kCameraRest{1, 2, -3};

    explicit ResultsWorld(const RecordedMatch& m, int fallPoint = 0, float frameTime = 0.005f)
        : tw_(WorldConfig{}, frameTime) {
        tw_->RegisterScene(kScene, "ResultsTest", [this, m, fallPoint](World& w) { Build(w, m, fallPoint); });
        tw_->LoadScene(kScene);
    }

    TestWorld& tw() { return tw_; }
    World& world() { return tw_.world(); }
    double Time() { return tw_->clock().TimeSinceSceneLoad(); }
    void Frame() { tw_.Frame(); }
    // Frames until the buttons have popped in (or `limit` seconds passed).
    void RunToEnd(double limit = 60.0) {
        while (!counter->hasCountedUp && Time() < limit) Frame();
    }
    int CountNamed(const std::string& name) {
        int n = 0;
        for (const auto& o : tw_.world().ActiveScene().Objects()) n += o->name == name;
        return n;
    }

    InGameProgress* record = nullptr;
    Counter* counter = nullptr;
    ZombieShooter* shooter = nullptr;
    Animator* panel = nullptr;
    GameObject* camera = nullptr;
    Text *kills = nullptr, *coins = nullptr, *waves = nullptr, *time = nullptr;

private:
    TestWorld tw_;

    Text* PanelText(World& w, const char* panel, const char* initial) {
        GameObject* p = w.CreateObject(panel);
        Text* t = w.CreateObject(std::string(panel) + "Text", p)->AddComponent<Text>();
        t->SetText(initial);
        return t;
    }

    void Build(World& w, const RecordedMatch& m, int fallPoint) {
        GameObject* r = w.CreateObject("Progress");
        r->tag = tags::kProgress;
        record = r->AddComponent<InGameProgress>();
        record->zomsKilled = m.kills;
        record->coinsCollected = m.coins;
        record->wavesSurvived = m.waves;
        record->wasEndless = m.endless;
        record->survTime = m.survTime;
        record->CoinDoubler = m.doubler;

        camera = w.CreateObject("Camera");
        camera->tag = tags::kMainCamera;
        camera->transform().SetPosition(kCameraRest);

        kills = PanelText(w, "KillPanel", "0");
        coins = PanelText(w, "CoinPanel", "0");
        waves = PanelText(w, "WavePanel", "0");
        time = PanelText(w, "TimePanel", "00:00");
        time->gameObject().Parent()->SetActive(false);

        GameObject* p = w.CreateObject("ResultPanel");
        panel = p->AddComponent<Animator>();
        panel->DeclareParam("PopIn", AnimParamType::Bool);

        GameObject* s = w.CreateObject("Shooter");
        s->transform().SetPosition({-2, 0.5f, 1});
        s->AddComponent<AudioSource>();
        shooter = s->AddComponent<ZombieShooter>();
        shooter->zombie = {&LaunchZombie()};
        shooter->coin = &LaunchCoin();
        shooter->force = {1, 5, 0};
        counter = s->AddComponent<Counter>();
        counter->killText = kills;
        counter->coinText = coins;
        counter->waveText = waves;
        counter->timeText = time;
        counter->fallPoint = fallPoint;
        counter->uiAnim = panel;
    }
};

// Every value a text showed, in order, sampled once per frame until the count-up is done.
struct ShownSequence {
    std::vector<std::string> kills, coins, waves;
    std::vector<double> killTimes;  // scene seconds at which the kill text changed
};
inline ShownSequence Record(ResultsWorld& rw, double limit = 60.0) {
    ShownSequence seq;
    auto note = [](std::vector<std::string>& v, const Text* t) {
        if ((v.empty() && t->text != "0") || (!v.empty() && v.back() != t->text)) v.push_back(t->text);
    };
    while (!rw.counter->hasCountedUp && rw.Time() < limit) {
        const std::string before = rw.kills->text;
        rw.Frame();
        if (rw.kills->text != before) seq.killTimes.push_back(rw.Time());
        note(seq.kills, rw.kills);
        note(seq.coins, rw.coins);
        note(seq.waves, rw.waves);
    }
    return seq;
}

}  // namespace dw::test
