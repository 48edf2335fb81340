// State machine stepping, clip blending into bound channels, and the IK pass.
#include "platform/anim/AnimationSystem.h"

#include <array>
#include <cmath>

#include "platform/anim/AnimProperty.h"
#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationSet.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorPlayback.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace dw {

namespace {

using Weights = std::array<float, AnimatorController::kMaxBlendChildren>;

// Evaluates the animators: on first use an animator's clips are bound to channels, one for each
// path and property found on its rig. Each evaluation then steps the state machine of every layer,
// resets the channels to their rest values, and blends the layers over them in order. Within a
// layer, SampleClip adds weighted samples to the channel accumulators and ResolveLayer folds these
// into the channel values. The results are written to the objects once, after the last layer, and
// the IK pass works on that written pose. All state between frames lives in the animator's
// AnimatorPlayback.
const AnimClipRef& Resolve(const Animator& a, const AnimClipRef& clip) {
    const auto& set = a.GetAnimationSet();
    return set ? set->Resolve(clip) : clip;
}

bool IsRotation(int property) {
    return property == AnimProperty::LocalRotation;
}

// Relies on ResolveTarget having succeeded for this channel: it sets only the one pointer
// (transform, object or target) that the property needs, and the others must not be used.
Vec4 ReadChannel(const AnimChannel& ch) {
    switch (ch.property) {
        case AnimProperty::LocalPosition:
            return Vec4(ch.transform->LocalPosition(), 0.0f);
        case AnimProperty::LocalRotation:
            return QuatToVec4(ch.transform->LocalRotation());
        case AnimProperty::LocalScale:
            return Vec4(ch.transform->LocalScale(), 0.0f);
        case AnimProperty::Active:
            return Vec4(ch.object->ActiveSelf() ? 1.0f : 0.0f, 0, 0, 0);
        default:
            return ch.target->GetAnimatedProperty(ch.property);
    }
}

void WriteChannel(AnimChannel& ch) {
    const Vec4& v = ch.value;
    switch (ch.property) {
        case AnimProperty::LocalPosition:
            ch.transform->SetLocalPosition(Vec3(v));
            break;
        case AnimProperty::LocalRotation:
            ch.transform->SetLocalRotation(glm::normalize(Vec4ToQuat(v)));
            break;
        case AnimProperty::LocalScale:
            ch.transform->SetLocalScale(Vec3(v));
            break;
        case AnimProperty::Active: {
            const bool on = v.x > 0.5f;
            // Channels are written on every evaluation, so SetActive is called only when the flag
            // really changes.
            if (ch.object->ActiveSelf() != on) ch.object->SetActive(on);
            break;
        }
        default:
            ch.target->SetAnimatedProperty(ch.property, v);
            break;
    }
}

// Finds the target of a track on the rig; false when the path or property does not exist there.
bool ResolveTarget(Animator& a, AnimChannel& ch) {
    Transform* t = ch.path.empty() ? &a.transform() : a.transform().Find(ch.path);
    if (!t) return false;
    switch (ch.property) {
        case AnimProperty::LocalPosition:
        case AnimProperty::LocalRotation:
        case AnimProperty::LocalScale:
            ch.transform = t;
            return true;
        case AnimProperty::Active:
            ch.object = &t->gameObject();
            return true;
        default:
            // The first component on the object that claims the id gets the channel; later ones
            // with the same property are not driven.
            for (const auto& c : t->gameObject().Components()) {
                if (auto* p = ComponentCast<AnimatedProperty>(c.get());
                    p && p->HasAnimatedProperty(ch.property)) {
                    ch.target = p;
                    return true;
                }
            }
            return false;
    }
}

// Adds one clip to the binding, once, however many states use it. Tracks of different clips with
// the same path and property share a channel, which is what lets those clips blend. The binding's
// channel list runs parallel to the clip's tracks, so a track without a target still gets an
// entry, -1, to keep the indices aligned.
void BindClip(Animator& a, AnimatorPlayback& pb, const std::vector<AnimChannel>& old,
              const AnimClipRef& clip) {
    if (!clip) return;
    for (const auto& b : pb.clips) {
        if (b.clip == clip.get()) return;
    }
    AnimClipBinding binding;
    binding.clip = clip.get();
    for (const AnimTrack& track : clip->Tracks()) {
        int index = -1;
        for (size_t i = 0; i < pb.channels.size(); ++i) {
            if (pb.channels[i].path == track.path && pb.channels[i].property == track.property) {
                index = static_cast<int>(i);
                break;
            }
        }
        if (index < 0) {
            AnimChannel ch;
            ch.path = track.path;
            ch.property = track.property;
            if (ResolveTarget(a, ch)) {
                // On a rebind the object already shows an animated pose, so this reading stands
                // only for channels that the old binding did not have.
                ch.rest = ReadChannel(ch);
                // A rebind (new animation set) keeps the rest pose read the first time.
                for (const AnimChannel& o : old) {
                    if (o.path == ch.path && o.property == ch.property) ch.rest = o.rest;
                }
                pb.channels.push_back(std::move(ch));
                index = static_cast<int>(pb.channels.size()) - 1;
            }
        }
        binding.channels.push_back(index);
    }
    pb.clips.push_back(std::move(binding));
}

// Gathers the clips of all states up front, after the animation set has replaced them, because
// SampleClip skips a clip that has no binding. The old channels are moved out first so that their
// rest values survive. The layer masks come after the clips, since they hold one flag per channel
// and need the final channel count.
void Bind(Animator& a) {
    AnimatorPlayback& pb = a.Playback();
    std::vector<AnimChannel> old = std::move(pb.channels);
    pb.channels.clear();
    pb.clips.clear();
    const AnimatorController& c = *a.Controller();
    for (const AnimLayer& layer : c.Layers()) {
        for (const AnimState& s : layer.states) {
            BindClip(a, pb, old, Resolve(a, s.motion.clip));
            for (const AnimBlendChild& child : s.motion.children)
                BindClip(a, pb, old, Resolve(a, child.clip));
        }
    }
    for (size_t l = 0; l < c.Layers().size() && l < pb.layers.size(); ++l) {
        const auto& mask = c.Layers()[l].mask;
        auto& inMask = pb.layers[l].inMask;
        inMask.assign(pb.channels.size(), mask.empty() ? 1 : 0);
        for (size_t i = 0; i < pb.channels.size() && !mask.empty(); ++i) {
            for (const std::string& prefix : mask) {
                // A text prefix test, so the entry "Spine" takes in the object "Spine" and also
                // "Spine/Neck" below it.
                if (pb.channels[i].path.compare(0, prefix.size(), prefix) == 0) inMask[i] = 1;
            }
        }
    }
    pb.ikUpper = a.transform().FindDeep(a.leftUpperArm);
    pb.ikLower = a.transform().FindDeep(a.leftLowerArm);
    pb.ikHand = a.transform().FindDeep(a.leftHand);
    pb.bound = true;
}

float Param(const Animator& a, const std::string& name) {
    float v = 0.0f;
    a.ParamValue(name, v);
    return v;
}

// Blend weights of a motion's children (1D: between neighbours; 2D: gradient bands).
int ChildWeights(const Animator& a, const AnimMotion& m, Weights& w) {
    // Children beyond the capacity of the array are ignored. Callers may read only the first n
    // weights, as the rest of the array is left unset.
    const int n = static_cast<int>(std::min(m.children.size(), w.size()));
    for (int i = 0; i < n; ++i) w[i] = 0.0f;
    if (n == 0) return 0;
    // The children must be sorted by ascending x. With children at 0, 2 and 6 and a parameter of
    // 3, t is (3 - 2) / (6 - 2) = 0.25 and the weights are 0, 0.75 and 0.25. Outside the range the
    // nearest end child takes everything.
    if (m.blendDims == 1) {
        const float v = Param(a, m.paramX);
        if (v <= m.children[0].position.x) {
            w[0] = 1.0f;
        } else if (v >= m.children[n - 1].position.x) {
            w[n - 1] = 1.0f;
        } else {
            for (int i = 0; i + 1 < n; ++i) {
                const float x0 = m.children[i].position.x, x1 = m.children[i + 1].position.x;
                if (v >= x0 && v <= x1) {
                    const float t = x1 > x0 ? (v - x0) / (x1 - x0) : 0.0f;
                    w[i] = 1.0f - t;
                    w[i + 1] = t;
                    break;
                }
            }
        }
        return n;
    }
    const Vec2 p(Param(a, m.paramX), Param(a, m.paramY));
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vec2 pi = m.children[i].position;
        float wi = 1.0f;
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            const Vec2 d = m.children[j].position - pi;
            const float len2 = glm::dot(d, d);
            if (len2 < 1e-8f) continue;
            // A child's weight falls from 1 at its own position to 0 at each other child's, and
            // the lowest result counts. With children at (0,0), (1,0) and (0,1) and p at (0.25,0),
            // the weights are 0.75, 0.25 and 0. Children at the same position are skipped above,
            // since len2 would be a zero divisor.
            wi = std::min(wi, 1.0f - glm::dot(p - pi, d) / len2);
        }
        w[i] = std::max(wi, 0.0f);
        sum += w[i];
    }
    // No child has any influence here, so the first one plays alone and the division by zero below
    // is avoided.
    if (sum <= 0.0f) {
        w[0] = 1.0f;
        return n;
    }
    for (int i = 0; i < n; ++i) w[i] /= sum;
    return n;
}

// Length in seconds of one pass through the motion, which StepLayer uses to turn seconds into
// normalized time. Blended lengths follow the weights: clips of 1 s and 2 s at 0.75 and 0.25 give
// 1.25 s. Missing clips add nothing.
float MotionLength(const Animator& a, const AnimMotion& m) {
    if (m.blendDims == 0) {
        const AnimClipRef& c = Resolve(a, m.clip);
        return c ? c->Length() : 0.0f;
    }
    Weights w;
    const int n = ChildWeights(a, m, w);
    float len = 0.0f;
    for (int i = 0; i < n; ++i) {
        const AnimClipRef& c = Resolve(a, m.children[i].clip);
        if (c) len += w[i] * c->Length();
    }
    return len;
}

void SampleClip(AnimatorPlayback& pb, const AnimLayerPlayback& lp, const AnimClipRef& clip, float normalized,
                float weight) {
    if (!clip || weight <= 0.0f) return;
    const AnimClipBinding* binding = nullptr;
    for (const auto& b : pb.clips) {
        if (b.clip == clip.get()) binding = &b;
    }
    if (!binding) return;
    // Normalized time counts passes: 2.25 in a looping 2 s clip is a quarter into the third pass,
    // sampled at 0.5 s. A clip that does not loop holds its last pose once past 1.
    float t = clip->Loops() ? normalized - std::floor(normalized) : Clamp01(normalized);
    t *= clip->Length();
    const auto& tracks = clip->Tracks();
    for (size_t k = 0; k < tracks.size(); ++k) {
        const int ci = binding->channels[k];
        if (ci < 0 || !lp.inMask[ci]) continue;
        AnimChannel& ch = pb.channels[ci];
        Vec4 v = tracks[k].Sample(t);
        // q and -q are the same rotation, but summing them would cancel out, so each sample is
        // flipped to the side of the sum so far.
        if (IsRotation(ch.property) && ch.weight > 0.0f && glm::dot(v, ch.accum) < 0.0f) v = -v;
        ch.accum += v * weight;
        ch.weight += weight;
    }
}

void SampleMotion(const Animator& a, AnimatorPlayback& pb, const AnimLayerPlayback& lp, const AnimMotion& m,
                  float normalized, float weight) {
    if (m.blendDims == 0) {
        SampleClip(pb, lp, Resolve(a, m.clip), normalized, weight);
        return;
    }
    Weights w;
    const int n = ChildWeights(a, m, w);
    // All children are sampled at the same normalized time, which keeps clips of different lengths
    // in step.
    for (int i = 0; i < n; ++i) SampleClip(pb, lp, Resolve(a, m.children[i].clip), normalized, weight * w[i]);
}

// Every condition must hold, and one on an unknown parameter fails the transition. sourceTime is
// normalized and not wrapped, so an exit time of 2.5 waits for the middle of the third pass, and
// once reached it stays reached.
bool ConditionsHold(const Animator& a, const AnimTransition& t, float sourceTime) {
    if (t.hasExitTime && sourceTime < t.exitTime) return false;
    if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire every frame
    for (const AnimCondition& c : t.conditions) {
        float v = 0.0f;
        if (!a.ParamValue(c.param, v)) return false;
        switch (c.mode) {
            case AnimCondMode::If:
                if (v == 0.0f) return false;
                break;
            case AnimCondMode::IfNot:
                if (v != 0.0f) return false;
                break;
            case AnimCondMode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimCondMode::Less:
                if (!(v < c.threshold)) return false;
                break;
            case AnimCondMode::Equals:
                // Both sides are rounded to whole numbers first, so a value of 1.4 equals a
                // threshold of 1.
                if (std::lround(v) != std::lround(c.threshold)) return false;
                break;
            case AnimCondMode::NotEqual:
                if (std::lround(v) == std::lround(c.threshold)) return false;
                break;
        }
    }
    return true;
}

// Starts the target state and keeps the old one as the fading source. Triggers are used up here,
// not while testing, so a transition that fails on a later condition leaves them set. If a fade
// was still running, its source is dropped and the state that was fading in becomes the new
// source. The offset is in normalized time, and a previous of -1 means that no fade is running.
void Fire(Animator& a, AnimLayerPlayback& lp, const AnimTransition& t) {
    for (const AnimCondition& c : t.conditions) {
        if (c.mode == AnimCondMode::If && a.IsTriggerSet(c.param)) a.ConsumeTrigger(c.param);
    }
    lp.previous = lp.current;
    lp.previousTime = lp.currentTime;
    lp.current = t.to;
    lp.currentTime = t.offset;
    lp.fadeElapsed = 0.0f;
    lp.fadeDuration = t.duration;
    if (t.duration <= 0.0f) lp.previous = -1;
}

// Advances the times first and then takes at most one transition, so exit times see this frame's
// progress and a newly entered state starts exactly at its offset.
void StepLayer(Animator& a, const AnimLayer& layer, AnimLayerPlayback& lp, float dt) {
    const int stateCount = static_cast<int>(layer.states.size());
    if (stateCount == 0) return;
    if (lp.current < 0 || lp.current >= stateCount) lp.current = 0;
    auto advance = [&](int state, float& time) {
        const AnimState& s = layer.states[state];
        const float len = MotionLength(a, s.motion);
        // A 2 s motion at speed 1 gains 0.05 in a 0.1 s step. An empty or near-zero motion counts
        // as 1 s long, so exit times still work there.
        time += dt * s.speed / (len > 1e-4f ? len : 1.0f);
    };
    advance(lp.current, lp.currentTime);
    if (lp.previous >= 0) {
        advance(lp.previous, lp.previousTime);
        lp.fadeElapsed += dt;
        if (lp.fadeElapsed >= lp.fadeDuration) lp.previous = -1;
    }
    // Any-state transitions first (they may interrupt a cross-fade), then the current state's own.
    for (const AnimTransition& t : layer.transitions) {
        if (t.from != AnimTransition::kAnyState || t.to < 0 || t.to >= stateCount) continue;
        if (t.to == lp.current && !t.canTransitionToSelf) continue;
        if (ConditionsHold(a, t, lp.currentTime)) {
            Fire(a, lp, t);
            return;
        }
    }
    // The current state's own transitions wait until the fade into it has finished.
    if (lp.previous >= 0) return;
    for (const AnimTransition& t : layer.transitions) {
        if (t.from != lp.current || t.to < 0 || t.to >= stateCount) continue;
        if (ConditionsHold(a, t, lp.currentTime)) {
            Fire(a, lp, t);
            return;
        }
    }
}

void ResolveLayer(AnimatorPlayback& pb, const AnimLayerPlayback& lp, bool base, float layerWeight) {
    for (size_t i = 0; i < pb.channels.size(); ++i) {
        AnimChannel& ch = pb.channels[i];
        if (!lp.inMask[i] || ch.weight <= 0.0f) continue;
        // A weight below 1 means that only part of a cross-fade animates this channel, so the
        // value beneath shows through. On the base layer, a rest value of 10 and a clip value of
        // 20 at weight 0.25 give 12.5. Higher layers are scaled by their own weight as well.
        const float cover = std::min(ch.weight, 1.0f) * (base ? 1.0f : layerWeight);
        if (IsRotation(ch.property)) {
            // Rotations that cancelled out leave no direction to normalize, so the channel keeps
            // the value from the layers below.
            if (glm::length(ch.accum) < 1e-6f) continue;
            const Quat q = glm::normalize(Vec4ToQuat(ch.accum));
            ch.value = QuatToVec4(glm::slerp(glm::normalize(Vec4ToQuat(ch.value)), q, cover));
        } else {
            const Vec4 v = ch.accum / ch.weight;
            ch.value += (v - ch.value) * cover;
        }
    }
}

}  // namespace

AnimationSystem::AnimationSystem(World& world) : world_(world), animators_(world.LiveComponents<Animator>()) {
    animators_.Reserve(1024);
}

void AnimationSystem::Animate(float frameSeconds) {
    // The live animators in scene order. One that an evaluation switches off is skipped; one it
    // switches on waits for the next frame.
    const float unscaled = world_.clock().unscaledDeltaTime;
    LiveList<Animator>::Pass hold(animators_);
    for (Animator* a : animators_.Items()) {
        if (!a || !a->IsActiveAndEnabled()) continue;
        Evaluate(*a, a->unscaledTime ? unscaled : frameSeconds);
    }
}

void AnimationSystem::Evaluate(Animator& a, float seconds) {
    if (!a.IsEnabled()) return;
    const auto& controller = a.Controller();
    if (!controller) return;
    AnimatorPlayback& pb = a.Playback();
    if (!pb.bound) Bind(a);
    // A negative speed or time step freezes the animator; it does not play backwards.
    const float dt = std::max(0.0f, seconds * a.speed);
    const auto& layers = controller->Layers();
    const size_t layerCount = std::min(layers.size(), pb.layers.size());

    for (size_t l = 0; l < layerCount; ++l) StepLayer(a, layers[l], pb.layers[l], dt);

    // Starting from rest keeps the last frame's blend out of this one and gives channels that no
    // current clip animates their rest value.
    for (AnimChannel& ch : pb.channels) ch.value = ch.rest;
    for (size_t l = 0; l < layerCount; ++l) {
        const AnimLayer& layer = layers[l];
        const AnimLayerPlayback& lp = pb.layers[l];
        if (lp.current < 0 || lp.current >= static_cast<int>(layer.states.size())) continue;
        // The accumulators are shared by all layers, so each layer has to start from zero.
        for (AnimChannel& ch : pb.channels) {
            ch.accum = Vec4(0.0f);
            ch.weight = 0.0f;
        }
        float currentWeight = 1.0f;
        if (lp.previous >= 0 && lp.fadeDuration > 0.0f) {
            // The two weights add up to 1: 0.05 s into a 0.2 s fade, the new state has 0.25 and
            // the old one 0.75.
            currentWeight = Clamp01(lp.fadeElapsed / lp.fadeDuration);
            SampleMotion(a, pb, lp, layer.states[lp.previous].motion, lp.previousTime, 1.0f - currentWeight);
        }
        SampleMotion(a, pb, lp, layer.states[lp.current].motion, lp.currentTime, currentWeight);
        ResolveLayer(pb, lp, l == 0, layer.weight);
    }
    // Every bound channel is written, even one that no clip touched this frame, so changes made to
    // these properties elsewhere are overwritten.
    for (AnimChannel& ch : pb.channels) WriteChannel(ch);

    // IK pass: behaviours on the animator's object set the goals, then the left hand is solved.
    for (const auto& c : a.gameObject().Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* b = ComponentCast<Behaviour>(c.get())) b->OnIKPass();
    }
    // Solved after the channels are written, because the arm is bent from its animated pose, and
    // after the callbacks, so that goals set in this pass count in the same frame.
    const Animator::IKTarget& goal = a.GetIKTarget(IKGoal::LeftHand);
    if (pb.ikUpper && pb.ikLower && pb.ikHand) {
        TwoBoneIK::Solve(*pb.ikUpper, *pb.ikLower, *pb.ikHand, goal.position, goal.positionWeight);
        TwoBoneIK::AlignEnd(*pb.ikHand, goal.rotation, goal.rotationWeight);
    }
}

}  // namespace dw
