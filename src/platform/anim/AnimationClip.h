// Keyframed animation: tracks of a child path and a property (transform or any AnimatedProperty),
// each a sorted list of keys sampled with linear (rotations: spherical) interpolation.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace dw {

struct AnimKey {
    float time = 0.0f;  // seconds from the clip start
    Vec4 value{0, 0, 0, 0};
};

struct AnimTrack {
    std::string path;      // '/'-separated child path from the animator's object; "" is the object itself
    int property = 0;      // AnimProperty id
    bool stepped = false;  // hold each key until the next (flags); set for AnimProperty::Active
    std::vector<AnimKey> keys;  // sorted by time

    Vec4 Sample(float time) const;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Loops() const { return loop_; }
    const std::vector<AnimTrack>& Tracks() const { return tracks_; }

    // Adds (or replaces at the same time) a key; tracks are created on first use.
    AnimationClip& Key(std::string_view path, int property, float time, const Vec4& value);
    AnimationClip& Position(std::string_view path, float time, const Vec3& p);
    AnimationClip& Rotation(std::string_view path, float time, const Quat& q);
    AnimationClip& Euler(std::string_view path, float time, const Vec3& degrees);
    AnimationClip& Scale(std::string_view path, float time, const Vec3& s);
    AnimationClip& Active(std::string_view path, float time, bool active);

    // Clip time for a playback position in seconds: wrapped when looping, clamped otherwise.
    float WrapTime(float seconds) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimTrack> tracks_;
};

using AnimClipRef = std::shared_ptr<const AnimationClip>;

inline Vec4 QuatToVec4(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat Vec4ToQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}

}  // namespace dw
