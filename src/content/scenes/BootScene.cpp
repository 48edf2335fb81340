// The persistent objects and a short "loading" card while the roster waits to open the menu.
#include "content/scenes/BootScene.h"

#include "content/ProgressRecord.h"
#include "content/menu/KeepAcrossScenes.h"
#include "content/menu/MenuWidgets.h"
#include "content/weapons/RosterStock.h"
#include "match/Tags.h"
#include "menu/ads/Advertisements.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "player/PlayerMaker.h"

namespace dw {

// Shows a static loading card and creates the launch-long objects, each one only if it is missing,
// so other scenes can call EnsurePersistent too. Build puts up the camera and the card first, then
// asks for the objects with skipScene true; the main menu passes false.
void BootScene::EnsurePersistent(World& w, bool skipScene) {
    // Both move themselves to the persistent set on creation.
    ProgressRecord::Ensure(w);
    // A set maker or an object of that name counts as an existing roster, and its skipScene flag
    // is then left alone.
    if (!PlayerMaker::maker && !w.Find(names::kPlayerMaker)) RosterStock::Make(w)->skipScene = skipScene;
    if (!Advertisements::GlobalAds) {
        GameObject* a = w.CreateObject("Advertisements");
        // Unlike the two objects above, this one needs a component to survive a scene change.
        a->AddComponent<KeepAcrossScenes>();
        a->AddComponent<Advertisements>();
    }
}

void BootScene::Build(World& w) {
    RenderSettings::Reset();
    GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = tags::kMainCamera;
    cam->AddComponent<Camera>()->clearColor = {0.04f, 0.04f, 0.05f, 1};
    GameObject* canvas = MenuWidgets::Canvas(w, "BootCanvas", 0);
    MenuWidgets::Label(w, "Logo", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1000, 120}, "DEADWAVE", 100,
                       TextAlign::MiddleCenter, {0.92f, 0.2f, 0.16f, 1});
    MenuWidgets::Label(w, "Loading", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {600, 50}, "LOADING", 34);
    EnsurePersistent(w, true);
}

}  // namespace dw
