// Animation controller of an object: named bool, int, float (damped) and trigger parameters, playback
// speed and the left/right hand IK goals. The animation system evaluates the controller's state
// machine from these parameters each frame (frame step 6).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace dw {

class AnimatorController;
class AnimationSet;
struct AnimatorPlayback;

enum class AnimParamType { Bool, Int, Float, Trigger };
enum class IKGoal { LeftHand = 0, RightHand = 1, LeftFoot = 2, RightFoot = 3 };

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    float speed = 1.0f;  // playback speed multiplier
    // Runs on real time, so it keeps playing while the game is paused (menus, the pause banner).
    bool unscaledTime = false;
    // Bones of the left-hand IK chain, found by name among the descendants.
    std::string leftUpperArm = "UpperArmL";
    std::string leftLowerArm = "LowerArmL";
    std::string leftHand = "HandL";

    // The state machine; setting it declares its parameters (keeping values already set) and
    // restarts every layer in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    // Clips replaced by name (null: the controller's own clips). State and time carry over.
    void SetAnimationSet(std::shared_ptr<const AnimationSet> set);
    const std::shared_ptr<const AnimationSet>& GetAnimationSet() const { return animationSet_; }
    // Jumps a layer to a state at once (no blend); false when there is no such state.
    bool Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    // Name of the layer's current state ("" without a controller), and its normalised time.
    std::string_view CurrentStateName(int layer = 0) const;
    float CurrentNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // Re-reads the rig's rest pose and the clip targets (after adding or renaming children).
    void Rebind();

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // Moves the float toward `value` as if by exponential damping with time constant `dampTime`:
    // after one damping time it has covered 63 % of the way.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a transition consumes it (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Used by the state machine when a transition fires on the trigger.
    bool ConsumeTrigger(std::string_view name);

    void SetIKPosition(IKGoal goal, const Vec3& worldPosition);
    void SetIKRotation(IKGoal goal, const Quat& worldRotation);
    void SetIKPositionWeight(IKGoal goal, float weight);
    void SetIKRotationWeight(IKGoal goal, float weight);
    struct IKTarget {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    const IKTarget& GetIKTarget(IKGoal goal) const { return ik_[static_cast<int>(goal)]; }

    struct Param {
        std::string name;
        AnimParamType type;
        float value;  // bools, ints and triggers are stored as 0/1 or the integer
    };
    const std::vector<Param>& Params() const { return params_; }
    // Current value of a parameter by name, for the state machine; false when unknown.
    bool ParamValue(std::string_view name, float& value) const;
    // Declares a parameter with its default (controllers call this; setting an unknown name adds it).
    void DeclareParam(std::string_view name, AnimParamType type, float defaultValue = 0.0f);

    AnimatorPlayback& Playback() { return *playback_; }

private:
    Param* Find(std::string_view name);
    const Param* Find(std::string_view name) const;
    Param& FindOrAdd(std::string_view name, AnimParamType type);

    std::vector<Param> params_;
    IKTarget ik_[4];
    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimationSet> animationSet_;
    std::unique_ptr<AnimatorPlayback> playback_;
};

}  // namespace dw
