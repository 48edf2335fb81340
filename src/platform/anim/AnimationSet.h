// A swappable set of clips for one controller: each entry replaces the clip of that name (the hero's
// small, mid, big and heavy weapon sets).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace dw {

class AnimationSet {
public:
    explicit AnimationSet(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

    AnimationSet& Override(std::string_view originalClipName, AnimClipRef replacement) {
        for (auto& e : overrides_) {
            if (e.first == originalClipName) {
                e.second = std::move(replacement);
                return *this;
            }
        }
        overrides_.emplace_back(std::string(originalClipName), std::move(replacement));
        return *this;
    }
    // The clip to play in place of `original` (itself when the set does not replace it).
    const AnimClipRef& Resolve(const AnimClipRef& original) const {
        if (!original) return original;
        for (const auto& e : overrides_) {
            if (e.first == original->Name() && e.second) return e.second;
        }
        return original;
    }

private:
    std::string name_;
    std::vector<std::pair<std::string, AnimClipRef>> overrides_;
};

using AnimationSetRef = std::shared_ptr<const AnimationSet>;

}  // namespace dw
