// Scripted parameter changes for the preview figures.
#include "content/demo/PreviewFigure.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace dw {

void PreviewFigure::OnFirstFrame() {
    anim_ = GetComponent<Animator>();
}

void PreviewFigure::OnFrame() {
    if (!anim_) return;
    const float dt = world().clock().deltaTime;
    timer_ += dt;
    switch (mode) {
        case Mode::Walker:
        case Mode::Zombie: {
            // Along the circle, the heading is the tangent; walk and run alternate every 4 s.
            const bool fast = mode == Mode::Walker && static_cast<int>(timer_ / 4.0f) % 2 == 1;
            const float v = fast ? speed * 2.0f : speed;
            if (mode == Mode::Zombie && std::fmod(timer_, 6.0f) > 4.5f) {
                anim_->SetBool("Attack", true);
                break;
            }
            if (mode == Mode::Zombie) anim_->SetBool("Attack", false);
            angle_ += v / radius * kRadToDeg * dt;
            const float a = angle_ * kDegToRad;
            transform().SetPosition(center + Vec3(std::sin(a), 0, std::cos(a)) * radius);
            transform().SetEulerAngles({0, angle_ + 90.0f, 0});
            anim_->SetFloat("Forward", fast ? 1.0f : 0.5f, 0.1f, dt);
            anim_->SetFloat("Turn", 0.0f, 0.1f, dt);
            break;
        }
        case Mode::Shooter:
            if (timer_ > 0.45f) {
                timer_ = 0.0f;
                ++step_;
                if (step_ % 10 == 0) {
                    anim_->SetTrigger("Reload");
                } else {
                    anim_->SetTrigger("Boom");
                    ++shots;
                }
                // Strafe back and forth while shooting.
                anim_->SetFloat("Turn", (step_ / 5) % 2 == 0 ? 1.0f : -1.0f);
            }
            break;
        case Mode::Dancer:
            if (timer_ > 2.2f) {
                timer_ = 0.0f;
                ++step_;
                if (step_ % 4 == 0) {
                    anim_->SetTrigger("Dizzy");
                } else {
                    anim_->SetInteger("VictoryNum", 1 + step_ % 3);
                }
            } else if (timer_ > 0.1f) {
                anim_->SetInteger("VictoryNum", 100);  // play the dance once
            }
            break;
    }
}

void PreviewFigure::OnIKPass() {
    if (mode != Mode::Shooter || !anim_) return;
    // The left hand holds a grip point in front of the right hand, as on a rifle's fore-end.
    Transform* handR = transform().FindDeep("HandR");
    if (!handR) return;
    const Vec3 grip = handR->Position() + transform().Forward() * 0.25f + transform().Right() * -0.05f;
    anim_->SetIKPosition(IKGoal::LeftHand, grip);
    anim_->SetIKPositionWeight(IKGoal::LeftHand, 1.0f);
}

}  // namespace dw
