// Handle of a background scene load: polled once per frame until done.
#pragma once

namespace dw {

class SceneLoad {
public:
    explicit SceneLoad(int buildIndex) : buildIndex_(buildIndex) {}
    int BuildIndex() const { return buildIndex_; }
    // True once the new scene has replaced the old one.
    bool IsDone() const { return done_; }
    // 0 when requested, 0.9 while the scene waits for background work, 1 when done.
    float Progress() const { return progress_; }

private:
    friend class World;
    int buildIndex_;
    bool done_ = false;
    float progress_ = 0.0f;
};

}  // namespace dw
