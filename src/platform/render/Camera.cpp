// Left-handed camera space (x right, y up, z forward), matching the world's axes.
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace dw {

namespace {
struct MainCache {
    const World* world = nullptr;
    uint64_t frame = 0;
    uint64_t generation = 0;
    Camera* camera = nullptr;
};
MainCache mainCache;
uint64_t cameraGeneration = 1;  // bumped whenever any camera is switched on or off
// Every switched-on camera of every world, so the main one is found without a walk of the scene.
std::vector<Camera*>& ActiveCameras() {
    static std::vector<Camera*> cameras = [] {
        std::vector<Camera*> v;
        v.reserve(16);
        return v;
    }();
    return cameras;
}
void Forget(Camera* c) {
    std::vector<Camera*>& v = ActiveCameras();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

// The main camera by the full rule: tagged objects of the active, then the persistent scene, in
// their order; the first camera of each; lowest depth, the earlier one on a tie.
Camera* SearchMain(World& world) {
    static std::vector<GameObject*> tagged;
    world.FindAllWithTag(Camera::kMainTag, tagged);
    Camera* best = nullptr;
    for (GameObject* o : tagged) {
        Camera* cam = o->GetComponent<Camera>();
        if (cam && cam->IsActiveAndEnabled() && (!best || cam->depth < best->depth)) best = cam;
    }
    return best;
}
}  // namespace

Camera::~Camera() {
    Forget(this);
}

void Camera::OnActivate() {
    ++cameraGeneration;
    Forget(this);
    ActiveCameras().push_back(this);
}

void Camera::OnDeactivate() {
    ++cameraGeneration;
    Forget(this);
}

Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    World& world = World::Current();
    MainCache& c = mainCache;
    const uint64_t frame = world.clock().FrameCount();
    if (c.world == &world && c.frame == frame && c.generation == cameraGeneration) return c.camera;
    // The switched-on cameras are few: pick from them, and take the full search only when two
    // tagged ones share the lowest depth (the scene order decides then).
    Camera* best = nullptr;
    bool tie = false;
    for (Camera* cam : ActiveCameras()) {
        GameObject& o = cam->gameObject();
        if (&cam->world() != &world || o.IsPendingDestroy() || !o.ActiveInHierarchy() ||
            o.tag != Camera::kMainTag || o.GetComponent<Camera>() != cam)
            continue;
        if (&o.scene() != &world.ActiveScene() && &o.scene() != &world.PersistentScene()) continue;
        if (!best || cam->depth < best->depth) {
            best = cam;
            tie = false;
        } else if (cam->depth == best->depth) {
            tie = true;
        }
    }
    if (tie) best = SearchMain(world);
    c = {&world, frame, cameraGeneration, best};
    return best;
}

float Camera::ScreenAspect() {
    const int h = Application::ScreenHeight();
    return h > 0 ? static_cast<float>(Application::ScreenWidth()) / static_cast<float>(h) : 16.0f / 9.0f;
}

Mat4 Camera::ViewMatrix() const {
    // The inverse of a rotation and a translation: the rotation back, then the position back.
    const Transform& t = transform();
    return glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(Mat4(1.0f), -t.Position());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(const Vec2& px) const {
    const float w = static_cast<float>(Application::ScreenWidth());
    const float h = static_cast<float>(Application::ScreenHeight());
    const float aspect = ScreenAspect();
    const float nx = 2.0f * px.x / w - 1.0f;
    const float ny = 1.0f - 2.0f * px.y / h;
    const Transform& t = transform();
    const Quat r = t.Rotation();
    Ray ray;
    if (orthographic) {
        ray.origin = t.Position() + r * Vec3(nx * orthographicSize * aspect, ny * orthographicSize, nearClip);
        ray.direction = glm::normalize(r * kForward);
    } else {
        const float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
        const Vec3 dirCam{nx * tanHalf * aspect, ny * tanHalf, 1.0f};
        ray.direction = glm::normalize(r * dirCam);
        ray.origin = t.Position() + ray.direction * (nearClip / glm::normalize(dirCam).z);
    }
    return ray;
}

const ScreenProjection& Camera::Projection() const {
    static uint64_t stamps = 0;
    const Transform& t = transform();
    const ProjectionKey key{t.Position(),
                            t.Rotation(),
                            fieldOfView,
                            orthographicSize,
                            nearClip,
                            farClip,
                            Application::ScreenWidth(),
                            Application::ScreenHeight(),
                            orthographic};
    if (projection_.stamp != 0 && key == projectionKey_) return projection_;
    const Mat4 view = ViewMatrix();
    projection_.viewProjection = ProjectionMatrix() * view;
    projection_.viewDepth = glm::row(view, 2);
    projection_.width = static_cast<float>(key.width);
    projection_.height = static_cast<float>(key.height);
    projection_.stamp = ++stamps;
    projectionKey_ = key;
    return projection_;
}

}  // namespace dw
