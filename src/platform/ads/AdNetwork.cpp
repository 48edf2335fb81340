// The stand-in ad network: timed initialisation, loading, expiry and playback of house videos.
#include "platform/ads/AdNetwork.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace dw {

namespace {
// Simulates a rewarded-video service as a state machine that BeginFrame advances: Idle, Loading,
// Loaded, Showing and back to Idle. Initialize only sets a deadline, and loading is possible once
// BeginFrame has passed it without errors. Loading, expiry and playback share the single deadline
// dueAt_, so each of those states sets it on entry. State changes are made before their events are
// raised, so listeners see the new state.
constexpr int kOverlaySortingOrder = 1000;  // above every game canvas

GameObject* Panel(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, {0.5f, 0.5f}, pos, size);
    return o;
}

Text* Label(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, const char* s,
            float fontSize) {
    Text* t = Panel(w, name, parent, anchor, pos, size)->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = fontSize;
    return t;
}
}  // namespace

AdNetwork::AdNetwork(World& world) : world_(world) {}
AdNetwork::~AdNetwork() = default;

// Gives each world one network, created on first use and owned by the world.
AdNetwork& AdNetwork::Of(World& world) {
    if (AdNetwork* n = world.GetSystem<AdNetwork>()) return *n;
    return *world.AddSystem(std::make_unique<AdNetwork>(world));
}

double AdNetwork::Now() const {
    return world_.clock().UnscaledTime();
}

bool AdNetwork::IsValidAppKey(std::string_view key) {
    if (key.size() != kAppKeyLength) return false;
    for (char c : key) {
        // Upper-case digits are rejected: 'a' passes and 'A' does not.
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!hex) return false;
    }
    return true;
}

void AdNetwork::Initialize(std::string_view appKey, unsigned adKinds) {
    // After a failed initialisation both flags are false again, so a new call may retry with
    // another key.
    if (initialized_ || initPending_) return;
    initErrors_.clear();
    // Errors are only collected here; BeginFrame reports them through onInitialized once the delay
    // is over.
    if (!IsValidAppKey(appKey)) initErrors_.push_back("the application key is not 48 hexadecimal digits");
    if ((adKinds & kAdKindRewardedVideo) == 0) initErrors_.push_back("no rewarded videos requested");
    appKey_ = appKey;
    initPending_ = true;
    initAt_ = Now() + initSeconds;
}

bool AdNetwork::CanShow(std::string_view placement) const {
    return IsLoaded() && placement == kDefaultPlacement;
}

void AdNetwork::Cache() {
    // A video that is loading, loaded or showing is left alone, so repeated calls do not restart
    // its timer.
    if (!initialized_ || state_ != AdVideoState::Idle) return;
    StartLoad();
}

void AdNetwork::StartLoad() {
    state_ = AdVideoState::Loading;
    // A negative loadSeconds sets a deadline that is never reached, so the load stays pending.
    dueAt_ = loadSeconds < 0.0f ? INFINITY : Now() + loadSeconds;
    fromCache_ = autoCache_;
}

bool AdNetwork::Show(std::string_view placement) {
    // A refused call leaves the state alone, so a loaded video remains available.
    if (!CanShow(placement) || showFails) {
        onRewardedVideoShowFailed.Raise();
        return false;
    }
    // State and deadline must be set before ShowOverlay, which prints SecondsLeft(), and that is 0
    // outside Showing. The new deadline also replaces the expiry time of the loaded video.
    state_ = AdVideoState::Showing;
    dueAt_ = Now() + videoSeconds;
    // No real countdown value is -1, so the next frame that updates the countdown rewrites the
    // text.
    shownSeconds_ = -1;
    ShowOverlay(true);
    onRewardedVideoShown.Raise();
    onAdRevenue.Raise(predictedRevenue);
    return true;
}

void AdNetwork::Hide() {
    if (state_ == AdVideoState::Showing) EndVideo(false);
}

int AdNetwork::SecondsLeft() const {
    if (state_ != AdVideoState::Showing) return 0;
    // Rounds up, so 4.2 seconds left shows as 5. The tiny subtraction keeps rounding noise such as
    // 5.0000000001 from showing as 6.
    return std::max(0, static_cast<int>(std::ceil(dueAt_ - Now() - 1e-9)));
}

std::string AdNetwork::UserId() const {
    // A stable id per key, so the log can tell two builds apart; never the key itself.
    unsigned h = 2166136261u;
    // The multiplication is meant to overflow; unsigned arithmetic wraps, which keeps the result
    // well defined.
    for (char c : appKey_) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", h);
    return buf;
}

void AdNetwork::EndVideo(bool finished) {
    // Going Idle first lets a listener call Cache() from either event. The state is checked again
    // at the end so that a load started that way is not restarted. A video cut short raises only
    // the closed event, with false.
    state_ = AdVideoState::Idle;
    ShowOverlay(false);
    if (finished) onRewardedVideoFinished.Raise(1.0, "reward");
    onRewardedVideoClosed.Raise(finished);
    if (autoCache_ && state_ == AdVideoState::Idle) StartLoad();
}

void AdNetwork::BeginFrame() {
    const double now = Now();
    if (initPending_ && now >= initAt_) {
        initPending_ = false;
        // Set before the event, so a listener can already call Cache(); the Idle check below then
        // skips a second start.
        initialized_ = initErrors_.empty();
        onInitialized.Raise(initErrors_);
        if (initialized_ && autoCache_ && state_ == AdVideoState::Idle) StartLoad();
    }
    switch (state_) {
        case AdVideoState::Loading:
            if (now < dueAt_) break;
            if (loadFails) {
                state_ = AdVideoState::Idle;
                onRewardedVideoFailedToLoad.Raise();
                // Retried on the next request; automatic caching does not spin on a failing network.
            } else {
                state_ = AdVideoState::Loaded;
                // Zero or a negative expireSeconds means the loaded video does not expire.
                dueAt_ = expireSeconds > 0.0f ? now + expireSeconds : INFINITY;
                onRewardedVideoLoaded.Raise(fromCache_);
            }
            break;
        case AdVideoState::Loaded:
            if (now >= dueAt_) {
                state_ = AdVideoState::Idle;
                onRewardedVideoExpired.Raise();
                if (autoCache_) StartLoad();
            }
            break;
        case AdVideoState::Showing:
            if (now >= dueAt_) {
                EndVideo(true);
            } else if (Text* t = countdown_.Get()) {
                const int left = SecondsLeft();
                // The label is touched only when the whole second changes, not on every frame.
                if (left != shownSeconds_) {
                    shownSeconds_ = left;
                    char buf[32];
                    std::snprintf(buf, sizeof buf, "Reward in %d", left);
                    t->SetText(buf);
                }
            }
            break;
        case AdVideoState::Idle:
            break;
    }
}

void AdNetwork::ShowOverlay(bool on) {
    if (!on) {
        if (GameObject* o = overlay_.Get()) o->SetActive(false);
        return;
    }
    GameObject* root = overlay_.Get();
    if (!root) {
        // Built once and kept across scene loads, like a video player the network owns.
        root = world_.CreateObject("AdOverlay");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>()->sortingOrder = kOverlaySortingOrder;
        GameObject* bg = world_.CreateObject("Backdrop", root);
        bg->AddComponent<RectTransform>()->Stretch();
        bg->AddComponent<Image>()->color = {0.02f, 0.02f, 0.05f, 1};
        // The house video: a slowly pulsing title card.
        GameObject* card = Panel(world_, "Card", root, {0.5f, 0.5f}, {0, 40}, {720, 300});
        card->AddComponent<Image>()->color = {0.45f, 0.08f, 0.08f, 1};
        Label(world_, "Title", card, {0.5f, 0.5f}, {0, 40}, {700, 90}, "DEADWAVE", 72);
        Label(world_, "Tag", card, {0.5f, 0.5f}, {0, -50}, {700, 60}, "Survive the next wave", 32);
        Text* test = Label(world_, "TestMark", root, {0.5f, 1}, {0, -40}, {600, 50}, "", 28);
        test->color = {1, 0.85f, 0.2f, 1};
        testMark_ = test;
        countdown_ = Label(world_, "Countdown", root, {0.5f, 0}, {0, 90}, {600, 60}, "", 36);
        GameObject* close = Panel(world_, "Close", root, {1, 1}, {-50, -50}, {64, 64});
        close->AddComponent<Image>()->color = {0.2f, 0.2f, 0.25f, 0.9f};
        close->AddComponent<Button>()->onClick.Add([this] { Close(); });
        Label(world_, "X", close, {0.5f, 0.5f}, {0, 0}, {64, 64}, "X", 36);
        world_.DontDestroyOnLoad(root);
        overlay_ = root;
    }
    // Set on each showing and not at build time, because the overlay is reused and testing_ may
    // have changed since.
    if (Text* t = testMark_.Get()) t->SetText(testing_ ? "TEST VIDEO" : "");
    if (Text* t = countdown_.Get()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Reward in %d", SecondsLeft());
        t->SetText(buf);
    }
    root->SetActive(true);
}

}  // namespace dw
