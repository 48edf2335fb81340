// The first map with the pickup preview's director.
#include "content/scenes/PickupPreviewScene.h"

#include "content/demo/PickupPreviewDirector.h"
#include "content/scenes/Map1Scene.h"
#include "platform/core/World.h"

namespace dw {

void PickupPreviewScene::Build(World& w) {
    Map1Scene::Build(w);
    w.CreateObject("PickupPreviewDirector")->AddComponent<PickupPreviewDirector>();
}

}  // namespace dw
