// Key storage and sampling of animation clips.
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimProperty.h"

namespace dw {

// Builds a clip's tracks key by key and reads blended values back out of them. The typed adders
// pack their value into four floats and end in Key, which keeps each track sorted with one key per
// time. Sample depends on that order for its binary search. WrapTime maps a running playback
// position to a time inside the clip.
Vec4 AnimTrack::Sample(float time) const {
    if (keys.empty()) return {0, 0, 0, 0};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns leave time strictly between the first and last key, so next is a real key
    // and has one before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimKey& k) { return t < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    if (stepped) return a.value;
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    if (property == AnimProperty::LocalRotation) {
        return QuatToVec4(glm::slerp(Vec4ToQuat(a.value), Vec4ToQuat(b.value), t));
    }
    return a.value + (b.value - a.value) * t;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length > 0.0f ? length : 0.0f), loop_(loop) {}

AnimationClip& AnimationClip::Key(std::string_view path, int property, float time, const Vec4& value) {
    auto it = std::find_if(tracks_.begin(), tracks_.end(),
                           [&](const AnimTrack& t) { return t.path == path && t.property == property; });
    if (it == tracks_.end()) {
        // Only Active tracks start out stepped: a flag must flip at its key, not pass through
        // fractions.
        tracks_.push_back({std::string(path), property, property == AnimProperty::Active, {}});
        it = tracks_.end() - 1;
    }
    auto& keys = it->keys;
    auto pos = std::lower_bound(keys.begin(), keys.end(), time,
                                [](const AnimKey& k, float t) { return k.time < t; });
    // The match is exact, so a time that differs by a rounding error adds a second key.
    if (pos != keys.end() && pos->time == time) {
        pos->value = value;
    } else {
        keys.insert(pos, {time, value});
    }
    // A clip built with length 0 ends up as long as its latest key; the length never shrinks.
    if (time > length_) length_ = time;
    return *this;
}

AnimationClip& AnimationClip::Position(std::string_view path, float time, const Vec3& p) {
    return Key(path, AnimProperty::LocalPosition, time, Vec4(p, 0.0f));
}
AnimationClip& AnimationClip::Rotation(std::string_view path, float time, const Quat& q) {
    return Key(path, AnimProperty::LocalRotation, time, QuatToVec4(glm::normalize(q)));
}
AnimationClip& AnimationClip::Euler(std::string_view path, float time, const Vec3& degrees) {
    return Rotation(path, time, EulerToQuat(degrees));
}
AnimationClip& AnimationClip::Scale(std::string_view path, float time, const Vec3& s) {
    return Key(path, AnimProperty::LocalScale, time, Vec4(s, 0.0f));
}
AnimationClip& AnimationClip::Active(std::string_view path, float time, bool active) {
    return Key(path, AnimProperty::Active, time, Vec4(active ? 1.0f : 0.0f, 0, 0, 0));
}

float AnimationClip::WrapTime(float seconds) const {
    if (length_ <= 0.0f) return 0.0f;
    if (loop_) {
        // fmod keeps the sign of its input: with length 2, 4.5 gives 0.5, while -0.5 stays -0.5
        // and is lifted to 1.5.
        float t = std::fmod(seconds, length_);
        return t < 0.0f ? t + length_ : t;
    }
    return Clamp(seconds, 0.0f, length_);
}

}  // namespace dw
