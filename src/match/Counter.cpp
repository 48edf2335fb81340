// The three count-up phases of the results screen and the pop-in of its buttons.
#include "match/Counter.h"

#include <charconv>
#include <string_view>

#include "match/InGameProgress.h"
#include "match/ResultsReport.h"
#include "match/Tags.h"
#include "match/ZombieShooter.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace dw {

namespace {
// Sixteen characters hold the longest int, sign included (11), so the conversion result needs no
// error check.
void ShowNumber(Text* text, int value) {
    if (!text) return;
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    text->SetText(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

// The panel a text sits in is its parent object.
void ShowPanelOf(Text* text, bool shown) {
    if (!text) return;
    if (GameObject* panel = text->gameObject().Parent()) panel->SetActive(shown);
}
}  // namespace

void Counter::OnFirstFrame() {
    ResultsReport::Register();
    aud = GetComponent<AudioSource>();
    shooter = GetComponent<ZombieShooter>();
    if (GameObject* p = world().FindWithTag(tags::kProgress)) progress = p->GetComponent<InGameProgress>();
    InGameProgress* record = progress.Get();
    if (record) {
        // An endless record shows its survival time in place of the wave count, so the two panels
        // swap here.
        if (record->wasEndless) {
            ShowPanelOf(waveText.Get(), false);
            ShowPanelOf(timeText.Get(), true);
            if (Text* t = timeText.Get()) t->SetText(record->survTime);
        }
        coinPicked = record->coinsCollected;
        zomsKilled = record->zomsKilled;
        waves = record->wavesSurvived;
        // The doubler armed for the match just played ends here.
        record->CoinDoubler = false;
    }
    // Long matches count a little faster: 0.09 s a tick from 280 kills on (with the defaults).
    if (zomsKilled >= 80) {
        // The division is on integers: 80 to 279 kills give 0, 280 gives 0.02, which the next line
        // cuts to 0.01. The cap also keeps the tick interval above zero for any kill count.
        timerAcc = static_cast<float>((zomsKilled - 80) / 200) * 0.02f;
        if (timerAcc > 0.01f) timerAcc = 0.01f;
    }
    // The interval is read once, here, so timerAcc has to be final by now.
    InvokeRepeating(&Counter::CountZom, kPhasePause, TickInterval());
}

// Testing fallPoint first keeps the remainder from dividing by zero. Only the counts actually
// shown are tested: with fallPoint 5, kills shown as 2, 4, 6, 8, 10 launch at 10 and not at 5.
bool Counter::IsLaunchCount(int count) const {
    return fallPoint > 0 && count < kLaunchBound && count % fallPoint == 0;
}

void Counter::Tick() {
    if (aud) aud->Play();
    if (shooter) shooter->shaker = true;
}

void Counter::CountZom() {
    if (killCount < zomsKilled) {
        // Steps of two with a single step for an odd rest, so the count never overshoots: 5 kills
        // show 2, 4, 5.
        killCount += zomsKilled - killCount > 1 ? 2 : 1;
        ShowNumber(killText.Get(), killCount);
        if (IsLaunchCount(killCount) && shooter) shooter->Shoot();
        Tick();
    } else {
        InvokeRepeating(&Counter::CountCoin, kPhasePause, TickInterval());
        CancelInvoke(&Counter::CountZom);
        if (shooter) shooter->shaker = false;
    }
}

void Counter::CountCoin() {
    if (coinCount < coinPicked) {
        // Threes while at least three are left, then ones: 8 coins show 3, 6, 7, 8.
        coinCount += coinPicked - coinCount >= 3 ? 3 : 1;
        ShowNumber(coinText.Get(), coinCount);
        if (IsLaunchCount(coinCount) && shooter) shooter->ShootCoin();
        Tick();
    } else {
        CancelInvoke(&Counter::CountCoin);
        if (shooter) shooter->shaker = false;
        InvokeRepeating(&Counter::CountWave, kPhasePause, TickInterval());
    }
}

void Counter::CountWave() {
    if (waveCount < waves) {
        ++waveCount;
        ShowNumber(waveText.Get(), waveCount);
        Tick();
    } else {
        CancelInvoke(&Counter::CountWave);
        if (shooter) shooter->shaker = false;
        UIPopIn();
    }
}

// Runs once the wave phase has nothing left to count, which makes hasCountedUp the mark that all
// three phases are over.
void Counter::UIPopIn() {
    if (Animator* a = uiAnim.Get()) a->SetBool("PopIn", true);
    hasCountedUp = true;
}

}  // namespace dw
