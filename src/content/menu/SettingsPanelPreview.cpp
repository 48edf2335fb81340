// The settings preview: the progress record, the roster's wallet, the ad layer, a camera, a menu
// canvas with the two opening buttons and a video button, and the panels.
#include "content/menu/SettingsPanelPreview.h"

#include "content/ProgressRecord.h"
#include "content/menu/SettingsPanel.h"
#include "match/Tags.h"
#include "menu/Settings.h"
#include "menu/ads/Advertisements.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerMaker.h"

namespace dw {

void SettingsPanelPreview::Build(World& w) {
    ProgressRecord::Ensure(w);
    if (!PlayerMaker::maker) w.CreateObject(names::kPlayerMaker)->AddComponent<PlayerMaker>();

    GameObject* cam = w.CreateObject("PreviewCamera");
    cam->tag = tags::kMainCamera;
    cam->AddComponent<Camera>()->clearColor = {0.10f, 0.12f, 0.18f, 1};
    GameObject* sun = w.CreateObject("MenuLight");
    Light* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;

    GameObject* menu = w.CreateObject("MenuCanvas");
    menu->AddComponent<RectTransform>();
    menu->AddComponent<Canvas>();
    GameObject* title = w.CreateObject("Title", menu);
    title->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, 120});
    Text* t = title->AddComponent<Text>();
    t->SetText("DEADWAVE");
    t->fontSize = 96;
    t->color = {1.0f, 0.82f, 0.3f, 1};

    GameObject* settings = BuildSettingsPanel(w, menu);
    settings->GetComponent<Settings>()->menuLight = light;
    BuildSettingsButtons(w, menu, settings);

    // A rewarded video to look at: it plays here but pays only in the main menu.
    Advertisements* ads = Advertisements::GlobalAds.Get();
    if (!ads) ads = w.CreateObject("Ads")->AddComponent<Advertisements>();
    GameObject* video = w.CreateObject("WatchVideo", menu);
    video->AddComponent<RectTransform>()->Place({1, 1}, {1, 1}, {-24, -24}, {240, 56});
    video->AddComponent<Image>()->color = {0.85f, 0.6f, 0.1f, 1};
    video->AddComponent<Button>()->onClick.Bind(ads, &Advertisements::ShowRewardedVideo);
    GameObject* label = w.CreateObject("Label", video);
    label->AddComponent<RectTransform>()->Stretch();
    Text* lt = label->AddComponent<Text>();
    lt->SetText("WATCH A VIDEO");
    lt->fontSize = 22;
}

}  // namespace dw
