// The ad network the game talks to for rewarded videos: a local stand-in that serves house videos.
// It initialises with an application key, loads (caches) one rewarded video at a time, plays it as a
// full-screen overlay with a countdown and reports the outcome through its events. Its timings are
// fields, so a test can make a video load, fail, expire or finish on a chosen frame. Headless runs
// behave the same (the overlay is a UI canvas).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace dw {

class GameObject;
class Text;
class World;

// Ad kinds the network can be initialised for (a bit set); the stand-in serves rewarded videos.
enum AdKind : unsigned { kAdKindRewardedVideo = 1u << 0, kAdKindInterstitial = 1u << 1 };

// What one kind of event passes to its subscribers.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    void Subscribe(Handler h) { handlers_.push_back(std::move(h)); }
    void Clear() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }
    void Raise(Args... args) const {
        // A handler may subscribe more; those hear the next event.
        const size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i) handlers_[i](args...);
    }

private:
    std::vector<Handler> handlers_;
};

enum class AdVideoState {
    Idle,     // not initialised, or nothing loaded and nothing loading
    Loading,  // a video is being fetched
    Loaded,   // ready to show
    Showing,  // playing full screen
};

class AdNetwork : public EngineSystem {
public:
    static constexpr const char* kDefaultPlacement = "default";
    static constexpr size_t kAppKeyLength = 48;

    // Timings in real (unscaled) seconds, so a paused game does not freeze a video. A negative
    // load time means a load never completes; loadFails makes every load report a failure after
    // loadSeconds; expireSeconds > 0 drops a loaded video that long after it loaded.
    float initSeconds = 0.1f;
    float loadSeconds = 1.0f;
    bool loadFails = false;
    float expireSeconds = 0.0f;
    float videoSeconds = 5.0f;
    bool showFails = false;          // a show request reports "show failed" instead of playing
    double predictedRevenue = 0.01;  // reported with each loaded video and on each finished one

    // Subscribed by the game; raised on the main thread during the input step of a frame.
    AdEvent<const std::vector<std::string>&> onInitialized;  // initialisation errors, empty if none
    AdEvent<double> onAdRevenue;                             // revenue of a shown video
    AdEvent<bool> onRewardedVideoLoaded;                     // true: the video came from the cache
    AdEvent<> onRewardedVideoFailedToLoad;
    AdEvent<> onRewardedVideoShown;
    AdEvent<> onRewardedVideoShowFailed;
    AdEvent<bool> onRewardedVideoClosed;                        // true when the video had finished
    AdEvent<double, std::string_view> onRewardedVideoFinished;  // reward amount and name
    AdEvent<> onRewardedVideoClicked;
    AdEvent<> onRewardedVideoExpired;

    explicit AdNetwork(World& world);
    ~AdNetwork() override;
    // The network of `world`, installed on first use.
    static AdNetwork& Of(World& world);

    void SetTesting(bool testing) { testing_ = testing; }
    bool IsTesting() const { return testing_; }
    // A key that is not 48 hexadecimal digits fails the initialisation (reported through
    // onInitialized with an error); nothing loads then.
    void Initialize(std::string_view appKey, unsigned adKinds);
    bool IsInitialized() const { return initialized_; }
    static bool IsValidAppKey(std::string_view key);

    bool IsLoaded() const { return state_ == AdVideoState::Loaded; }
    bool CanShow(std::string_view placement = kDefaultPlacement) const;
    // Automatic caching (on by default): after initialisation and after each video has closed or
    // failed to load, the next one is fetched without being asked.
    void SetAutoCache(bool on) { autoCache_ = on; }
    bool IsAutoCacheEnabled() const { return autoCache_; }
    void Cache();
    // Plays the loaded video; false (and a "show failed" event) when none can be shown.
    bool Show(std::string_view placement = kDefaultPlacement);
    // Stops a playing video early: it closes unfinished.
    void Hide();
    // The overlay's close button: the same as Hide.
    void Close() { Hide(); }

    AdVideoState State() const { return state_; }
    bool IsShowing() const { return state_ == AdVideoState::Showing; }
    // Whole seconds left of the playing video, rounded up (0 when none plays).
    int SecondsLeft() const;

    // Diagnostics for the log.
    std::string UserId() const;
    std::string SegmentId() const { return "0"; }
    std::string RewardDescriptionJson() const { return R"({"amount":1,"currency":"reward"})"; }
    static std::string NativeSdkVersion() { return "house-1.0"; }
    double PredictedRevenue() const { return IsLoaded() ? predictedRevenue : 0.0; }

    void BeginFrame() override;

private:
    void StartLoad();
    void ShowOverlay(bool on);
    void EndVideo(bool finished);
    double Now() const;

    World& world_;
    bool testing_ = false;
    bool initialized_ = false;
    bool initPending_ = false;
    bool autoCache_ = true;
    std::string appKey_;
    std::vector<std::string> initErrors_;
    AdVideoState state_ = AdVideoState::Idle;
    double dueAt_ = 0.0;  // init, load, expiry or end of video, by state
    double initAt_ = 0.0;
    bool fromCache_ = false;
    Ref<GameObject> overlay_;
    Ref<Text> countdown_;
    Ref<Text> testMark_;
    int shownSeconds_ = -1;
};

}  // namespace dw
