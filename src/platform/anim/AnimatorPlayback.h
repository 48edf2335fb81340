// Per-animator runtime of the animation system: each layer's states and cross-fade, and the bound
// channels (one per animated child path and property) with their rest values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace dw {

class AnimatedProperty;
class AnimationClip;
class GameObject;
class Transform;

struct AnimChannel {
    std::string path;
    int property = 0;
    // Targets inside the animator's own tree; exactly one kind is used per property.
    Transform* transform = nullptr;
    GameObject* object = nullptr;
    AnimatedProperty* target = nullptr;
    Vec4 rest{0, 0, 0, 0};   // value when the channel was bound; fills what the clips leave
    Vec4 value{0, 0, 0, 0};  // result of the layers evaluated so far this frame
    Vec4 accum{0, 0, 0, 0};  // weighted sum within one layer
    float weight = 0.0f;     // summed weight within one layer
};

struct AnimLayerPlayback {
    int current = -1;
    int previous = -1;         // fading out while fadeElapsed < fadeDuration
    float currentTime = 0.0f;  // normalised (1 = one pass of the state's motion)
    float previousTime = 0.0f;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    std::vector<uint8_t> inMask;  // per channel: driven by this layer
};

struct AnimClipBinding {
    const AnimationClip* clip = nullptr;
    std::vector<int> channels;  // per track: channel index, -1 when its target is missing
};

struct AnimatorPlayback {
    std::vector<AnimLayerPlayback> layers;
    std::vector<AnimChannel> channels;
    std::vector<AnimClipBinding> clips;
    bool bound = false;
    Transform* ikUpper = nullptr;
    Transform* ikLower = nullptr;
    Transform* ikHand = nullptr;
};

}  // namespace dw
