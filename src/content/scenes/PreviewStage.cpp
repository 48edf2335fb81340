// The shared preview stage.
#include "content/scenes/PreviewStage.h"

#include "content/Palette.h"
#include "content/mesh/MeshBuilder.h"
#include "match/Tags.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace dw {

// Starts a preview scene by resetting the global render settings and creating a sun, a camera and
// a ground in the given world. The caller chooses the sun's angles, the view and the ground
// colour, then adds its own objects. Reset has to run before the ambient and fog colours are set,
// or it would undo them. The returned pointers let a scene extend the ground or camera.
PreviewStage::Objects PreviewStage::Build(World& w, const Vec3& sunEuler, const Vec3& cameraAt,
                                          const Vec3& lookAt, const Color& groundColor) {
    using P = Palette;
    RenderSettings::Reset();
    RenderSettings::ambientLight = P::kSkyAmbient;
    RenderSettings::fogColor = P::kSky;

    GameObject* sun = w.CreateObject("Sun");
    sun->transform().SetEulerAngles(sunEuler);
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = P::kSun;
    light->shadows = LightShadows::Hard;

    GameObject* camObj = w.CreateObject("Main Camera");
    camObj->tag = tags::kMainCamera;
    camObj->transform().SetPosition(cameraAt);
    camObj->transform().LookAt(lookAt);
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 50.0f;
    cam->clearColor = P::kSky;

    GameObject* ground = w.CreateObject("Ground");
    Material gm;
    gm.color = groundColor;
    ground->AddComponent<MeshRenderer>(
        MeshBuilder().SetColor({1, 1, 1, 1}).Plane({0, 0, 0}, {30, 30}, 2.0f).Build("Ground"), gm);
    // The box is 1 unit tall with its centre at y -0.5, so its top lies at y 0, flush with the
    // visible plane.
    ground->AddComponent<BoxCollider>(Vec3(30, 1, 30), Vec3(0, -0.5f, 0));
    return {ground, camObj};
}

}  // namespace dw
