// Parameter storage of the animator: a short list searched by name (controllers have a handful).
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/anim/AnimationSet.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorPlayback.h"

namespace dw {

// Keeps an animator's inputs (named parameters and IK goals) and resets or steers its per-layer
// playback. Parameter setters go through FindOrAdd, so an unknown name is created, while getters
// go through Find and fall back to zero or false. SetController fills in parameters and rebuilds
// the layer list that Play and the state queries index. Whatever changes the controller or clips
// clears the playback's bound flag, as Rebind does on request.
Animator::Animator() : playback_(std::make_unique<AnimatorPlayback>()) {}
Animator::~Animator() = default;

// Passing null empties the layer list but leaves the parameters in place. Parameters from an
// earlier controller also survive a switch, because nothing is removed from the list here.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    if (controller_) {
        for (const auto& decl : controller_->Params()) {
            if (Param* p = Find(decl.name)) {
                // Only the type is taken over; the value stays, so a parameter set before the
                // controller arrived is not reset to its default.
                p->type = decl.type;
            } else {
                params_.push_back({decl.name, decl.type, decl.defaultValue});
            }
        }
    }
    playback_->layers.clear();
    if (controller_) {
        for (const AnimLayer& l : controller_->Layers()) {
            AnimLayerPlayback lp;
            // The default index is forced into range: with 3 states, a default of 5 starts state
            // 2. A layer without states gets -1, which the name query reports as an empty name.
            lp.current =
                l.states.empty() ? -1 : Clamp(l.defaultState, 0, static_cast<int>(l.states.size()) - 1);
            playback_->layers.push_back(std::move(lp));
        }
    }
    playback_->bound = false;
}

void Animator::SetAnimationSet(std::shared_ptr<const AnimationSet> set) {
    // Setting the same set again returns early and so keeps the existing binding.
    if (set == animationSet_) return;
    animationSet_ = std::move(set);
    playback_->bound = false;
}

// The name is looked up in the given layer only, and a failed call changes nothing.
bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(playback_->layers.size())) return false;
    const int s = controller_->FindState(stateName, layer);
    if (s < 0) return false;
    AnimLayerPlayback& lp = playback_->layers[layer];
    lp.current = s;
    lp.currentTime = normalizedTime;
    // A previous index of -1 is what IsInTransition reads as no fade, so a running cross-fade ends
    // here.
    lp.previous = -1;
    lp.fadeElapsed = lp.fadeDuration = 0.0f;
    return true;
}

std::string_view Animator::CurrentStateName(int layer) const {
    // The range check uses the playback layers, which SetController builds one for one from the
    // controller's layers, so the index fits both lists.
    if (!controller_ || layer < 0 || layer >= static_cast<int>(playback_->layers.size())) return {};
    const int s = playback_->layers[layer].current;
    if (s < 0) return {};
    return controller_->Layers()[layer].states[s].name;
}

float Animator::CurrentNormalizedTime(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(playback_->layers.size())) return 0.0f;
    return playback_->layers[layer].currentTime;
}

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(playback_->layers.size())) return false;
    return playback_->layers[layer].previous >= 0;
}

void Animator::Rebind() {
    playback_->bound = false;
}

bool Animator::ParamValue(std::string_view name, float& value) const {
    const Param* p = Find(name);
    if (!p) return false;
    value = p->value;
    return true;
}

Animator::Param* Animator::Find(std::string_view name) {
    for (Param& p : params_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const Animator::Param* Animator::Find(std::string_view name) const {
    for (const Param& p : params_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// An existing parameter keeps its type, whatever type is passed. The returned reference points
// into params_, so it must be used before another parameter is added.
Animator::Param& Animator::FindOrAdd(std::string_view name, AnimParamType type) {
    if (Param* p = Find(name)) return *p;
    params_.push_back({std::string(name), type, 0.0f});
    return params_.back();
}

// Overwrites the value as well as the type, unlike SetController, which keeps the value of a known
// name.
void Animator::DeclareParam(std::string_view name, AnimParamType type, float defaultValue) {
    Param& p = FindOrAdd(name, type);
    p.type = type;
    p.value = defaultValue;
}

void Animator::SetBool(std::string_view name, bool value) {
    FindOrAdd(name, AnimParamType::Bool).value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(name);
    return p && p->value != 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    FindOrAdd(name, AnimParamType::Int).value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = Find(name);
    // The cast cuts toward zero, so a parameter set to 2.9 through SetFloat reads as 2.
    return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    FindOrAdd(name, AnimParamType::Float).value = value;
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Param& p = FindOrAdd(name, AnimParamType::Float);
    // Without a damping time the value jumps, which also keeps the division below away from zero.
    if (dampTime <= 0.0f) {
        p.value = value;
        return;
    }
    // The exponential makes the result independent of how time is split: from 0 toward 10 with
    // dampTime 0.2, two steps of 0.1 give 3.93 and then 6.32, the same as one step of 0.2.
    p.value += (value - p.value) * (1.0f - std::exp(-deltaTime / dampTime));
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(name);
    return p ? p->value : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    FindOrAdd(name, AnimParamType::Trigger).value = 1.0f;
}
// Uses Find rather than FindOrAdd, so resetting an unknown name does not create it.
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = Find(name)) p->value = 0.0f;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = Find(name);
    return p && p->type == AnimParamType::Trigger && p->value != 0.0f;
}
// Reads and clears in one call, so a second call returns false until the value is set again.
bool Animator::ConsumeTrigger(std::string_view name) {
    Param* p = Find(name);
    if (!p || p->value == 0.0f) return false;
    p->value = 0.0f;
    return true;
}

void Animator::SetIKPosition(IKGoal goal, const Vec3& worldPosition) {
    ik_[static_cast<int>(goal)].position = worldPosition;
}
void Animator::SetIKRotation(IKGoal goal, const Quat& worldRotation) {
    ik_[static_cast<int>(goal)].rotation = worldRotation;
}
// Weights are stored as given; TwoBoneIK clamps the ones it receives to the range 0 to 1.
void Animator::SetIKPositionWeight(IKGoal goal, float w) {
    ik_[static_cast<int>(goal)].positionWeight = w;
}
void Animator::SetIKRotationWeight(IKGoal goal, float w) {
    ik_[static_cast<int>(goal)].rotationWeight = w;
}

}  // namespace dw
