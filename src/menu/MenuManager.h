// The main menu's buttons and animation parameters, the exit question, and the menu side of the
// gift and coin-doubler videos.
#pragma once

#include <functional>

#include "menu/ads/AdRewardReceiver.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace dw {

class Animator;
class AudioSource;
class GameObject;
class Image;
class InGameProgress;
class ParticleSystem;
class Text;

class MenuManager : public AdRewardReceiver {
public:
    Ref<Animator> CamAnim;     // the main camera's: "Zoom", "Play"
    Ref<Animator> CanvasAnim;  // the menu canvas's: "Mode", "AskExit", "Zoom"
    Ref<Animator> nameAnim;    // the title's: triggers "NameIn", "NameOut"
    Ref<ParticleSystem> coinsPS;
    Ref<Image> vidButton;  // the gift button's image
    Ref<Text> coinsCount;
    Sprite greyGift;
    AudioSource* aud = nullptr;  // own; its clip is the coin sound
    Ref<GameObject> modeUI;
    Ref<GameObject> checkMark;       // shown while the coin doubler is armed
    Ref<GameObject> DoublerConfirm;  // panel confirming the armed doubler
    Ref<InGameProgress> progress;    // found by tag on the first frame

    // The rewarded-video layer's show calls, connected by the menu scene (the gift one gets the
    // coin text to refresh); the layer calls DoublerActivation or PlayCoinPS when a video has
    // finished. Unconnected, the buttons play no video and pay nothing.
    std::function<void(Text*, MenuManager&)> showGiftAd;
    std::function<void(MenuManager&)> showDoublerAd;

    static constexpr int kGreyFrom = 2;  // gifts shown before the icon is grey from the first frame
    static constexpr int kLastGift = 2;  // a gift count above this refuses further gifts

    void OnFirstFrame() override;
    void OnFrame() override { AskExit(); }

    void ZoomIn();
    void ZoomOut();
    void ChooseModes();
    void Back_Modes();
    void LetsPlay();
    void AskExit();
    void CancelExit();
    void ExitGame();
    void OpenMoreGames();
    void TakeGift();
    void ActivateCoinDoubler();
    void DoublerActivation() override;
    void HideDoublerConfirm();
    void PlayCoinPS() override;
    void PlayCoinNow();

    // The developer page opened by OpenMoreGames (a build setting).
    static const char* MoreGamesUrl();

private:
    static int GiftCount();
    bool IsDoublerArmed() const;
};

}  // namespace dw
