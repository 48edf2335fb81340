// Building the state machine description; evaluation lives in the animation system.
#include "platform/anim/AnimatorController.h"

#include <algorithm>

namespace dw {

// Builds a state machine description as plain lists of parameters, layers, states and transitions
// that refer to each other by index. Layers come first, then their states, since the indices
// returned by the Add calls are what transitions and the default state take. The base layer is
// created here and no method removes a layer, so LayerAt has one to fall back on. State and
// transition indices are stored unchecked.
AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
    layers_.push_back({"Base", 1.0f, {}, 0, {}, {}});
}

// Declaring a name twice replaces its type and default, so names stay unique; returning the
// controller lets declarations be chained.
AnimatorController& AnimatorController::Param(std::string_view name, AnimParamType type, float defaultValue) {
    for (ParamDecl& p : params_) {
        if (p.name == name) {
            p.type = type;
            p.defaultValue = defaultValue;
            return *this;
        }
    }
    params_.push_back({std::string(name), type, defaultValue});
    return *this;
}

AnimLayer& AnimatorController::LayerAt(int layer) {
    // A bad layer index goes to the base layer rather than out of bounds.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return layers_.front();
    return layers_[layer];
}

int AnimatorController::AddLayer(std::string_view name, float weight, std::vector<std::string> mask) {
    // The weight is clamped on entry, so 1.5 is stored as 1. The new layer has no states yet and
    // its default index is 0, the first one added.
    layers_.push_back({std::string(name), Clamp01(weight), std::move(mask), 0, {}, {}});
    return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::AddState(std::string_view name, AnimClipRef clip, int layer, float speed) {
    AnimLayer& l = LayerAt(layer);
    AnimState s;
    s.name = std::string(name);
    s.motion.clip = std::move(clip);
    s.speed = speed;
    l.states.push_back(std::move(s));
    return static_cast<int>(l.states.size()) - 1;
}

// Children are ordered by their x threshold, so callers may pass them in any order: thresholds 4,
// 0, 2 are stored as 0, 2, 4.
int AnimatorController::AddBlend1D(std::string_view name, std::string_view param,
                                   std::vector<AnimBlendChild> children, int layer) {
    AnimLayer& l = LayerAt(layer);
    // The cut to kMaxBlendChildren comes before the sort, so it is the caller's order that decides
    // which children are kept.
    if (children.size() > kMaxBlendChildren) children.resize(kMaxBlendChildren);
    std::sort(children.begin(), children.end(),
              [](const AnimBlendChild& a, const AnimBlendChild& b) { return a.position.x < b.position.x; });
    AnimState s;
    s.name = std::string(name);
    s.motion.blendDims = 1;
    s.motion.paramX = std::string(param);
    s.motion.children = std::move(children);
    l.states.push_back(std::move(s));
    return static_cast<int>(l.states.size()) - 1;
}

// Children keep the caller's order here, because points in a plane have no single axis to sort by.
int AnimatorController::AddBlend2D(std::string_view name, std::string_view paramX, std::string_view paramY,
                                   std::vector<AnimBlendChild> children, int layer) {
    AnimLayer& l = LayerAt(layer);
    if (children.size() > kMaxBlendChildren) children.resize(kMaxBlendChildren);
    AnimState s;
    s.name = std::string(name);
    s.motion.blendDims = 2;
    s.motion.paramX = std::string(paramX);
    s.motion.paramY = std::string(paramY);
    s.motion.children = std::move(children);
    l.states.push_back(std::move(s));
    return static_cast<int>(l.states.size()) - 1;
}

AnimTransition& AnimatorController::AddTransition(int from, int to, float duration, int layer) {
    AnimLayer& l = LayerAt(layer);
    AnimTransition t;
    t.from = from;
    t.to = to;
    // A negative duration becomes 0, so the stored fade time is never below zero.
    t.duration = std::max(0.0f, duration);
    l.transitions.push_back(std::move(t));
    // The reference points into the layer's vector, and a later transition on the same layer may
    // move it.
    return l.transitions.back();
}

AnimTransition& AnimatorController::AddAnyTransition(int to, float duration, int layer) {
    return AddTransition(AnimTransition::kAnyState, to, duration, layer);
}

void AnimatorController::SetDefaultState(int state, int layer) {
    // The index is stored as it is; Animator::SetController clamps it to the states that exist
    // when it starts the layer.
    LayerAt(layer).defaultState = state;
}

// A bad layer gives -1 here instead of falling back to the base layer as the Add calls do, so a
// lookup cannot match a state of the wrong layer. With duplicate names the first one added wins.
int AnimatorController::FindState(std::string_view name, int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace dw
