// An engine facility (physics, navigation, animation, rendering, audio, input) plugged into the frame loop.
#pragma once

namespace dw {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // Frame step 1: poll input and start the frame.
    virtual void BeginFrame() {}
    // Frame step 3, once per fixed step after every OnPhysicsStep hook: simulate, then deliver events.
    virtual void PhysicsStep(float stepSeconds) { (void)stepSeconds; }
    // Frame step 6: animators evaluate, then the IK pass.
    virtual void Animate(float frameSeconds) { (void)frameSeconds; }
    // Frame step 7: renderer visibility against the enabled cameras.
    virtual void UpdateVisibility() {}
    // Frame step 8, first half: build draw lists (the UI fills its batch here), headless too.
    virtual void PrepareDraw() {}
    // Frame step 8: draw and present (window backends only).
    virtual void Render() {}

    // A scene was built (its objects not yet awake). `background` says whether the load may take
    // frames: a system may then start work off the main thread and report readiness later.
    virtual void PrepareScene(Scene& scene, bool background) {
        (void)scene;
        (void)background;
    }
    virtual bool IsSceneReady(Scene& scene) {
        (void)scene;
        return true;
    }
    // The prepared scene becomes the active one; called just before its objects wake.
    virtual void SceneActivating(Scene& scene) { (void)scene; }
    // The scene is about to be torn down (its objects still exist).
    virtual void SceneUnloading(Scene& scene) { (void)scene; }
};

}  // namespace dw
