// An animation state machine shared by every animator that uses it: parameters with defaults,
// layers of states (a clip or a 1D/2D blend of clips each) and transitions on parameter conditions.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"

namespace dw {

enum class AnimCondMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimCondition {
    std::string param;
    AnimCondMode mode = AnimCondMode::If;  // If/IfNot for bools and triggers
    float threshold = 0.0f;
};

struct AnimTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index in the layer, or kAnyState
    int to = 0;
    float duration = 0.1f;                  // cross-fade seconds
    bool hasExitTime = false;               // also wait until the source state reached exitTime
    float exitTime = 1.0f;                  // normalised time of the source state (1 = one full pass)
    float offset = 0.0f;                    // normalised start time in the destination state
    bool canTransitionToSelf = false;       // any-state transitions only
    std::vector<AnimCondition> conditions;  // all must hold; triggers among them are consumed on firing

    AnimTransition& If(std::string_view p) { return Add(p, AnimCondMode::If, 0.0f); }
    AnimTransition& IfNot(std::string_view p) { return Add(p, AnimCondMode::IfNot, 0.0f); }
    AnimTransition& Greater(std::string_view p, float v) { return Add(p, AnimCondMode::Greater, v); }
    AnimTransition& Less(std::string_view p, float v) { return Add(p, AnimCondMode::Less, v); }
    AnimTransition& Equals(std::string_view p, int v) {
        return Add(p, AnimCondMode::Equals, static_cast<float>(v));
    }
    AnimTransition& NotEqual(std::string_view p, int v) {
        return Add(p, AnimCondMode::NotEqual, static_cast<float>(v));
    }
    AnimTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimTransition& ToSelf(bool allowed = true) {
        canTransitionToSelf = allowed;
        return *this;
    }

private:
    AnimTransition& Add(std::string_view p, AnimCondMode m, float v) {
        conditions.push_back({std::string(p), m, v});
        return *this;
    }
};

struct AnimBlendChild {
    AnimClipRef clip;
    Vec2 position{0, 0};  // threshold in x for a 1D blend; point in the plane for 2D
};

struct AnimMotion {
    AnimClipRef clip;            // single clip (blendDims 0)
    int blendDims = 0;           // 0, 1 or 2
    std::string paramX, paramY;  // float parameters of the blend
    std::vector<AnimBlendChild> children;
};

struct AnimState {
    std::string name;
    AnimMotion motion;
    float speed = 1.0f;
};

struct AnimLayer {
    std::string name;
    float weight = 1.0f;            // layers above the first blend over it by this weight
    std::vector<std::string> mask;  // child path prefixes this layer drives; empty: all
    int defaultState = 0;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
};

class AnimatorController {
public:
    static constexpr int kMaxBlendChildren = 16;

    explicit AnimatorController(std::string name = "Controller");
    const std::string& Name() const { return name_; }

    struct ParamDecl {
        std::string name;
        AnimParamType type;
        float defaultValue;
    };
    AnimatorController& Param(std::string_view name, AnimParamType type, float defaultValue = 0.0f);
    const std::vector<ParamDecl>& Params() const { return params_; }

    // Layer 0 exists from the start; returns the new layer's index.
    int AddLayer(std::string_view name, float weight, std::vector<std::string> mask = {});
    // States return their index within the layer; the first state of a layer is its default.
    int AddState(std::string_view name, AnimClipRef clip, int layer = 0, float speed = 1.0f);
    int AddBlend1D(std::string_view name, std::string_view param, std::vector<AnimBlendChild> children,
                   int layer = 0);
    int AddBlend2D(std::string_view name, std::string_view paramX, std::string_view paramY,
                   std::vector<AnimBlendChild> children, int layer = 0);
    // The returned reference is valid until the next Add call (chain conditions on it at once).
    AnimTransition& AddTransition(int from, int to, float duration = 0.1f, int layer = 0);
    AnimTransition& AddAnyTransition(int to, float duration = 0.1f, int layer = 0);
    void SetDefaultState(int state, int layer = 0);

    int FindState(std::string_view name, int layer = 0) const;
    const std::vector<AnimLayer>& Layers() const { return layers_; }

private:
    AnimLayer& LayerAt(int layer);

    std::string name_;
    std::vector<ParamDecl> params_;
    std::vector<AnimLayer> layers_;
};

using ControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace dw
