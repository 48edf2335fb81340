// Season choice, the lamp's flicker and the face's colour cycle.
#include "menu/MenuFX.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"

namespace dw {

namespace {
// Dresses the menu for the season that SpecialEventFX reads from today's date. Halloween starts
// two timers that only set targets: ChangeLight a lamp range, ChangeColor the colour c. OnFrame
// then eases the lamp and the face toward them, while Christmas just swaps props.
bool Near(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Compares squares: 1e-10 stands for a distance of 0.00001.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
constexpr Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kBlack{0, 0, 0, 1};
}  // namespace

MenuFX::Season MenuFX::SeasonOf(const LocalDate& d) {
    const int md = d.month * 100 + d.day;  // e.g. 1021 for 21 October
    if (md >= 1021 && md <= 1110) return Season::Halloween;
    // This span crosses the new year, hence "or": 1225 passes the first test, 105 the second.
    if (md >= 1218 || md <= 120) return Season::Christmas;
    return Season::None;
}

void MenuFX::SpecialEventFX() {
    switch (SeasonOf(Application::Today())) {
        case Season::Halloween:
            MakeHalloween();
            break;
        case Season::Christmas:
            MakeXmas();
            break;
        case Season::None:
            break;
    }
}

void MenuFX::MakeHalloween() {
    RenderSettings::ambientLight = kBlack;
    if (dayProps) dayProps->SetActive(false);
    if (nightProps) nightProps->SetActive(true);
    if (D_Light) D_Light->SetEnabled(false);
    if (P_Light) {
        // Both the object and the component must be on, or Flicker skips the lamp.
        P_Light->gameObject().SetActive(true);
        P_Light->SetEnabled(true);
    }
    InvokeRepeating(&MenuFX::ChangeLight, 0.0f, 0.05f);
    Invoke(&MenuFX::ChangeColor, static_cast<float>(world().random().Range(3, 4)));
}

void MenuFX::MakeXmas() {
    if (dayProps) dayProps->SetActive(false);
    if (XmasProps) XmasProps->SetActive(true);
}

void MenuFX::ChangeLight() {
    target_PLightRange = static_cast<float>(world().random().Range(100, 129));
}

// Black follows white or red, so the face fades out between two lit phases. From black, a draw
// below 6 picks white, otherwise red.
void MenuFX::ChangeColor() {
    if (Near(c, kWhite) || Near(c, kRed)) {
        c = kBlack;
    } else {
        c = world().random().Range(0, 9) < 6 ? kWhite : kRed;
    }
    // Books its own next run, which keeps the cycle going.
    Invoke(&MenuFX::ChangeColor, static_cast<float>(world().random().Range(3, 4)));
}

void MenuFX::OnFrame() {
    Flicker();
    FaceEffect();
}

void MenuFX::Flicker() {
    if (!P_Light || !P_Light->IsActiveAndEnabled()) return;
    // A 0.02 s frame covers 0.6 of the gap, taking 100 to 112 for a target of 120. The clamp stops
    // long frames from overshooting.
    const float k = std::clamp(Time::DeltaTime() * 30.0f, 0.0f, 1.0f);
    P_Light->range += (target_PLightRange - P_Light->range) * k;
}

void MenuFX::FaceEffect() {
    if (!face) return;
    const float k = std::clamp(Time::DeltaTime() * 2.0f, 0.0f, 1.0f);
    // A reference, so the steps below change the sprite's colour directly.
    Color& f = face->color;
    f.r += (c.r - f.r) * k;
    f.g += (c.g - f.g) * k;
    f.b += (c.b - f.b) * k;
    f.a += (c.a - f.a) * k;
}

}  // namespace dw
