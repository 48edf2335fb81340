// The OpenGL 3.3 forward renderer: shadow map for the sun, instanced opaque meshes, sorted sprite and
// particle quads, blur on the main camera, the UI batch on top, screenshots read from its offscreen image.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gl/GlProgram.h"
#include "platform/backend/gl/GlRenderTarget.h"
#include "platform/backend/gl/GlUiAtlas.h"
#include "platform/core/Math.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShadowBox.h"

namespace dw {

class Camera;
class GlSurface;
class Light;
class Mesh;
class MeshRenderer;
class Texture;
struct UiQuad;

class GlRenderSystem : public RenderSystem {
public:
    GlRenderSystem(World& world, GlSurface& surface);
    ~GlRenderSystem() override;

    // Needs the GL context current. False with a message when a program does not build.
    bool Initialise(std::string& error);
    void Render() override;
    bool RequestScreenshot(const std::string& path, int superSize) override;
    bool DrawsFrames() const override { return true; }
    // A PNG of the last drawn frame.
    bool SaveLastFrame(const std::string& path);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        char name[40] = {};  // the mesh's name, for the draw trace
    };
    enum class Pass { Shadow, Mesh, Quad, Ui, Post };
    // One draw call of the traced frame.
    struct DrawRecord {
        Pass pass;
        char what[40];
        int instances;
        long triangles;
    };
    // Two shadow maps, drawn in turn: the frame still being shaded reads the one drawn before, so the
    // next frame's writes into the other need not wait for that shading to finish. Each keeps the texel
    // rectangle its moving casters covered; only that part is restored from the standing map.
    struct ShadowMap {
        GLuint fbo = 0, tex = 0;
        bool whole = true;                   // restore all of it (the standing map was drawn again)
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the moving casters' rectangle, [x0, x1) x [y0, y1)
    };
    struct MeshItem {
        uint64_t key;  // GlDrawKey in the main pass, the mesh slot in the shadow pass
        int index;     // into meshRenderers_
    };
    // Short runs of small meshes merged on the CPU into one draw per texture and lighting.
    struct MergedRun {
        uint64_t group;     // texture and unlit bit in the main pass, 0 in the shadow pass
        size_t first, end;  // items of one key
    };
    struct MergedDraw {
        uint64_t group;
        int firstIndex, indexCount;
        int instances;
    };
    // A pass's items in draw order with their instance data and merged draws, built ahead of drawing
    // and swapped into the working set (items_, instanceData_, mergedVerts_ ...) to be drawn.
    struct BuiltPass {
        std::vector<MeshItem> items;
        std::vector<float> instances, mergedVerts;
        std::vector<uint32_t> mergedIndices;
        std::vector<MergedDraw> mergedDraws;
        size_t veilInstances = 0;
    };
    // One renderer's mesh in world space as it was last merged, in the shape store: kept while its pose,
    // mesh and colours stay the same, so standing scenery is copied rather than transformed every frame.
    struct MergedShape {
        const MeshRenderer* owner = nullptr;  // null: a free slot
        std::shared_ptr<const Mesh> mesh;     // held, so a new mesh cannot take the address of a freed one
        Mat4 matrix{1.0f};
        Color tint, emission;
        size_t firstFloat = 0, floatCount = 0;  // in shapeVerts_
        size_t firstIndex = 0, indexCount = 0;  // in shapeIndices_, from 0 for the shape's first vertex
    };
    // What the shadow pass last saw of one caster: a caster whose mesh and pose stayed the same for a
    // while is standing, and its depth is kept in the standing casters' map.
    struct CasterState {
        const MeshRenderer* owner = nullptr;  // null: a free slot
        const Mesh* mesh = nullptr;  // with its GPU slot: a new mesh at a freed one's address differs
        uint32_t meshSlot = 0;
        Mat4 matrix{1.0f};
        uint32_t stillFrames = 0;
    };
    struct QuadItem {
        float distance;
        Renderer* renderer;
    };
    struct QuadBatch {
        GLuint texture;
        bool additive;
        int firstQuad, quadCount;
    };
    struct UiBatchRun {
        GLuint texture;
        bool clipped;
        int x, y, w, h;  // scissor, GL pixels
        int firstQuad, quadCount;
    };
    struct ScreenshotRequest {
        std::string path;
        int superSize;
    };
    struct LitUniforms {
        GLint viewProj, lightViewProj, normalOffset, tex, shadow, unlit, sunDir, sunColor, ambient,
            pointCount, pointPos, pointColor, camPos, fog, fogColor;
    };

    // The world into `target`; the UI over it unless `ui` is false.
    void DrawFrame(GlRenderTarget& target, float uiScale, bool ui = true);
    // The world at the render size, scaled up into the window's back buffer, and the UI over it at the
    // window's own resolution so text stays sharp.
    void DrawScaled(int width, int height, int renderWidth, int renderHeight, int samples);
    // The frame's work that draws nothing, for DrawFrame (see Render).
    void PrepareFrame(float aspect);
    void CollectMeshRenderers();
    // Fits the shadow box and sorts the casters; false when this frame has no shadow map.
    bool PlanShadowMap();
    bool RenderShadowMap();
    // One camera's meshes (its prepared items, taken over) and quads.
    void DrawCamera(const Camera& cam, float aspect, BuiltPass& pass);
    void DrawMeshes(const Camera& cam, const Mat4& viewProj, BuiltPass& pass);
    // The meshes `cam` sees, in draw order.
    void GatherMeshItems(const Camera& cam, const Mat4& viewProj, std::vector<MeshItem>& items);
    // The main pass's instance data (colours, then the veils') and merged draws of items_.
    void BuildMeshInstances();
    // Exchanges the working set with `p`.
    void SwapIn(BuiltPass& p);
    // The working set's instance data and merged meshes into their buffers.
    void UploadPass();
    void SetLitUniforms(const Camera& cam, const Mat4& viewProj);
    // The lit program for a texture (the white one: plain colour), with the unlit flag set.
    void UseLit(GLuint texture, bool unlit);
    void DrawMeshBatches();
    // The veils of the opaque items from `first` on that show through what hides them.
    void DrawOccludedVeils(size_t first);
    bool EnsureShadowTarget(int size);
    static bool MakeDepthTarget(int size, GLuint& fbo, GLuint& tex);
    void FitShadowBox(const Camera& view, const Light& sun, float aspect);
    void SortShadowCasters(const Camera& view, const Light& sun, float aspect);
    // True when the caster has kept its mesh and pose long enough to count as standing.
    bool Standing(const MeshRenderer& mr, const Mat4& m);
    // The shadow pass's instance data and merged draws of items_ (shadow pass keys), sorted.
    void BuildShadowInstances();
    // Depth of the working set with the shadow program: merged and instanced draws.
    void DrawShadowBatches();
    // The texel rectangle the moving casters can cover in the light's view.
    void MovingRect(ShadowMap& map, const std::vector<MeshItem>& moving) const;
    void DrawQuads(const Camera& cam, const Mat4& viewProj);
    void DrawUi(const GlRenderTarget& target, float uiScale);
    void BuildUiRuns(const std::vector<UiQuad>& quads, const GlRenderTarget& target, float uiScale);
    void Blur(GlRenderTarget& target, int iterations, float radius);
    void CopyToWindow(const GlRenderTarget& target);
    bool NeedsOffscreen() const;
    void DrainReleased();
    // Counts one draw call of `pass` in the frame's figures (and the trace when one is kept), and hands
    // the world's draws to the rasteriser in pieces (see FeedRasteriser).
    void CountDraw(Pass pass, const char* what, int instances, long triangles);
    // Flushes once enough triangles are queued: a software rasteriser shades only what was flushed to
    // it, so its threads shade one piece while this thread bins the next.
    void FeedRasteriser(long triangles);
    void Flush();
    // Flushes the frame and leaves its swap to the start of the next Render (see there).
    void EndFrame();
    void PresentPending();
    void WriteTrace() const;

    // True for a run of `instances` of `mesh` cheaper merged into world space than instanced.
    static bool Mergeable(const Mesh& mesh, size_t instances);
    // Appends the run's instances, in world space, to the merged vertices; emission and colour per vertex.
    void AppendMerged(const MergedRun& run);
    // The renderer's shape in world space, transformed again only when something it depends on changed.
    const MergedShape& MergedShapeOf(const MeshRenderer& mr, const Mat4& m);
    // Empties the shape store (when full: the next frames fill it again with what they merge).
    void ClearShapes();
    // Builds the merged draws of the mergeable runs of items_ (see UploadPass).
    void BuildMerged(bool shadowPass);
    // Draws the merged draws not drawn yet up to size bucket `maxBucket` (the main pass interleaves
    // them with the instanced runs, small before large); true when it drew any.
    bool DrawMerged(bool shadowPass, uint32_t maxBucket);
    uint32_t MeshSlot(const Mesh& mesh);
    GLuint TextureFor(const Texture* texture);
    void BindInstances(size_t firstInstance);
    void DrawInstanced(Pass pass, const GpuMesh& g, size_t first, size_t count);
    size_t veilInstances_ = 0;  // where the veils' instance data starts in the frame's instance buffer

    GlSurface& surface_;
    uint32_t epoch_;
    GlRenderTarget target_;
    GlRenderTarget window_;     // the window itself, drawn into straight when no pass needs the image
    bool windowDepth_ = false;  // the window has a depth buffer of its own
    bool lastDirect_ = false;   // the last frame went straight to the window
    bool lastScaled_ = false;   // the last frame was drawn smaller and scaled up into the window
    int lastRenderW_ = 0, lastRenderH_ = 0;
    // lit_[k]: bit 0 reads the main texture, bit 1 tests the shadow map (the frame's shadow state picks two).
    GlProgram lit_[4], shadow_, quad_, ui_, blur_, copy_;
    LitUniforms litU_[4]{};
    int litInUse_ = -1;                   // the lit program in use in this pass, -1 when another is
    int litUnlit_[4] = {-1, -1, -1, -1};  // the unlit flag last set in each
    GLint shadowVp_ = -1, quadVp_ = -1, quadTex_ = -1, quadCam_ = -1, quadFog_ = -1, quadFogColor_ = -1;
    GLint uiScreen_ = -1, uiTex_ = -1, blurTex_ = -1, blurStep_ = -1, copyTex_ = -1;

    std::vector<GpuMesh> meshes_;  // slot - 1
    std::vector<uint32_t> freeMeshSlots_;
    std::vector<GLuint> textures_;  // slot - 1
    std::vector<uint32_t> freeTextureSlots_;
    GLuint whiteTexture_ = 0, dotTexture_ = 0;

    GLuint instanceVbo_ = 0;
    std::vector<float> instanceData_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<Mat4> meshMatrices_;
    std::vector<Bounds> meshBounds_;
    std::vector<MeshItem> items_;
    GLuint mergedVao_ = 0, mergedVbo_ = 0, mergedIbo_ = 0;
    std::vector<float> mergedVerts_;
    std::vector<uint32_t> mergedIndices_;
    std::vector<MergedRun> mergedRuns_;
    std::vector<MergedDraw> mergedDraws_;
    size_t mergedNext_ = 0;  // the first merged draw not drawn yet
    // The shape store: a fixed open-addressed table by renderer and fixed arenas, so the frame allocates
    // nothing; a destroyed renderer's slot is only reused when the store is emptied.
    std::vector<MergedShape> shapes_;
    size_t shapeCount_ = 0;
    std::vector<float> shapeVerts_;
    std::vector<uint32_t> shapeIndices_;

    // Two shadow maps, drawn in turn (see ShadowMap).
    ShadowMap shadowMaps_[2];
    int shadowTurn_ = 0;
    GLuint shadowTex_ = 0;  // this frame's map, for the lit pass
    // The depth of the casters standing still, drawn again only when the held box or that set changes,
    // and copied into a shadow map (all of it after a redraw, else where moving casters were).
    GLuint standingFbo_ = 0, standingTex_ = 0;
    bool standingValid_ = false;
    uint64_t standingSignature_ = 0;  // this frame's standing set
    uint64_t drawnSignature_ = 0;     // the set the standing map holds
    std::vector<MeshItem> standingItems_;
    ShadowBox::Region heldBox_;
    bool heldBoxValid_ = false;
    std::vector<CasterState> casters_;  // open-addressed by renderer, fixed size
    size_t casterCount_ = 0;
    std::vector<MeshItem> movingItems_;
    // Built by PrepareFrame for the next DrawFrame: the moving shadow casters, each camera's meshes.
    BuiltPass movingPass_;
    std::vector<BuiltPass> cameraPasses_;
    bool prepared_ = false, shadowPlanned_ = false;
    int shadowSize_ = 0;
    bool shadowsOn_ = false;
    Mat4 lightViewProj_{1.0f};
    float shadowTexel_ = 0.0f;  // metres per shadow texel

    GLuint quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
    std::vector<float> quadVerts_;
    std::vector<QuadItem> quadItems_;
    std::vector<QuadBatch> quadBatches_;

    GLuint uiVao_ = 0, uiVbo_ = 0;
    std::vector<float> uiVerts_;
    std::vector<UiBatchRun> uiRuns_;
    GlUiAtlas uiAtlas_;

    GLuint emptyVao_ = 0;
    std::vector<ScreenshotRequest> screenshots_;
    std::vector<uint8_t> pixels_;
    bool hasFrame_ = false;
    bool presentPending_ = false;  // the last frame is drawn and flushed but not swapped yet
    long unflushedTriangles_ = 0;  // queued since the last flush
    // DEADWAVE_DRAW_TRACE=FILE: the draw calls of the last frame are written there on shutdown.
    std::string tracePath_;
    std::vector<DrawRecord> trace_;
    int maxSamples_ = 0;
    int maxSize_ = 4096;
};

}  // namespace dw
