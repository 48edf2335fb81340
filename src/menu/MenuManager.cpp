// Menu buttons: panels through animation parameters, exit, links, and the gift and doubler rules.
#include "menu/MenuManager.h"

#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/ads/Advertisements.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

#ifndef DEADWAVE_MORE_GAMES_URL
// Turns button presses into animator parameters and hands rewarded videos to callbacks.
// OnFirstFrame looks up the camera's animator, the audio source and the progress record, and the
// handlers skip a reference that is unset. A gift or doubler press only starts a video; the video
// layer later calls PlayCoinPS or DoublerActivation, which show the result and change no coins or
// flags themselves.
#define DEADWAVE_MORE_GAMES_URL "https://deadwave.example/developer"
#endif

namespace dw {

const char* MenuManager::MoreGamesUrl() {
    return DEADWAVE_MORE_GAMES_URL;
}

// Counts as zero while no Advertisements object exists, so the limit in TakeGift doesn't apply
// then.
int MenuManager::GiftCount() {
    return Advertisements::GlobalAds ? Advertisements::GlobalAds->GiftAd_Num : 0;
}

bool MenuManager::IsDoublerArmed() const {
    return progress && progress->CoinDoubler;
}

void MenuManager::OnFirstFrame() {
    if (Camera* cam = Camera::Main()) CamAnim = cam->GetComponent<Animator>();
    aud = GetComponent<AudioSource>();
    if (GameObject* p = world().FindWithTag(tags::kProgress)) progress = p->GetComponent<InGameProgress>();
    if (GiftCount() >= kGreyFrom && vidButton) vidButton->sprite = greyGift;
    if (IsDoublerArmed() && checkMark) checkMark->SetActive(true);
}

void MenuManager::ZoomIn() {
    if (CamAnim) CamAnim->SetBool("Zoom", true);
    if (CanvasAnim) CanvasAnim->SetBool("Zoom", true);
    if (nameAnim) nameAnim->SetTrigger("NameIn");
}

void MenuManager::ZoomOut() {
    if (CamAnim) CamAnim->SetBool("Zoom", false);
    if (CanvasAnim) CanvasAnim->SetBool("Zoom", false);
    if (nameAnim) nameAnim->SetTrigger("NameOut");
}

void MenuManager::ChooseModes() {
    if (CanvasAnim) CanvasAnim->SetBool("Mode", true);
}

void MenuManager::Back_Modes() {
    if (CanvasAnim) CanvasAnim->SetBool("Mode", false);
}

void MenuManager::LetsPlay() {
    if (CanvasAnim) CanvasAnim->SetBool("Mode", false);
    if (CamAnim) CamAnim->SetBool("Play", true);
}

// Polled from OnFrame. The parameter is set on the press and stays true until CancelExit clears
// it.
void MenuManager::AskExit() {
    if (Input::GetKeyDown(KeyCode::Escape) && CanvasAnim) CanvasAnim->SetBool("AskExit", true);
}

void MenuManager::CancelExit() {
    if (CanvasAnim) CanvasAnim->SetBool("AskExit", false);
}

void MenuManager::ExitGame() {
    Application::Quit();
}

void MenuManager::OpenMoreGames() {
    Application::OpenURL(MoreGamesUrl());
}

void MenuManager::TakeGift() {
    // Counts 0, 1 and 2 pass, 3 and above are refused. This method doesn't raise the count itself.
    if (GiftCount() > kLastGift) return;
    if (showGiftAd) showGiftAd(coinsCount.Get(), *this);
    // Reads the count again, so a change made during the callback already greys the icon.
    if (GiftCount() >= 1 && vidButton) vidButton->sprite = greyGift;
}

void MenuManager::ActivateCoinDoubler() {
    if (IsDoublerArmed()) return;
    if (showDoublerAd) showDoublerAd(*this);
}

void MenuManager::DoublerActivation() {
    if (checkMark) checkMark->SetActive(true);
    if (DoublerConfirm) DoublerConfirm->SetActive(true);
}

void MenuManager::HideDoublerConfirm() {
    if (DoublerConfirm) DoublerConfirm->SetActive(false);
}

void MenuManager::PlayCoinPS() {
    // Postpones the burst and the coin sound by 0.2 instead of playing them inside the caller's
    // callback.
    Invoke(&MenuManager::PlayCoinNow, 0.2f);
}

void MenuManager::PlayCoinNow() {
    if (coinsPS) coinsPS->Play();
    if (aud) aud->Play();
}

}  // namespace dw
