// Left-handed camera space (x right, y up, z forward), matching the world's axes.
#include "platform/render/Camera.h"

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
}  // namespace

void Camera::OnActivate() {
    ++cameraGeneration;
}

void Camera::OnDeactivate() {
    ++cameraGeneration;
}

Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    World& world = World::Current();
    MainCache& c = mainCache;
    const uint64_t frame = world.clock().FrameCount();
    if (c.world == &world && c.frame == frame && c.generation == cameraGeneration) return c.camera;
    static std::vector<GameObject*> tagged;
    world.FindAllWithTag("MainCamera", tagged);
    Camera* best = nullptr;
    for (GameObject* o : tagged) {
        Camera* cam = o->GetComponent<Camera>();
        if (cam && cam->IsActiveAndEnabled() && (!best || cam->depth < best->depth)) best = cam;
    }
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

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix() * view;
    const float w = static_cast<float>(Application::ScreenWidth());
    const float h = static_cast<float>(Application::ScreenHeight());
    const float iw = clip.w != 0.0f ? 1.0f / clip.w : 0.0f;
    const float nx = clip.x * iw, ny = clip.y * iw;
    return {(nx + 1.0f) * 0.5f * w, (1.0f - ny) * 0.5f * h, view.z};
}

}  // namespace dw
