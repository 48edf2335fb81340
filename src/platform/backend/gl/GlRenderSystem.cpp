// The frame in GL: shadow map of the sun, each camera's meshes in instanced batches by draw key, sprite and
// particle quads, blur and UI on top, then the copy to the window and screenshots.
#include "platform/backend/gl/GlRenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/app/Application.h"
#include "platform/backend/gl/GlDrawKey.h"
#include "platform/backend/gl/GlShaderSources.h"
#include "platform/backend/gl/GlSurface.h"
#include "platform/backend/gl/PngWriter.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBlur.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShadowBox.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiDrawSource.h"

namespace dw {

namespace {
// Sixteen matrix floats, four of colour and four of emission make 96 bytes an instance. The shadow
// items, the mesh items and BindInstances all rely on this layout, so a new per-instance input has
// to be added to each of them and to the attribute loop in MeshSlot.
constexpr int kInstanceFloats = 24;  // model matrix, colour, emission
constexpr int kQuadFloats = 9;       // position, uv, colour per vertex
constexpr int kUiFloats = 8;         // position, uv, colour per vertex
// Also the length of the shared index buffer in quads. DrawQuads takes no more sprites or
// particles once a camera has reached this many.
constexpr int kMaxQuads = 32768;
// Must not exceed kMaxQuads, because the UI draws with the same index buffer.
constexpr int kMaxUiQuads = 16384;
constexpr int kMergedFloats = 16;                // position, normal, colour, uv, emission per vertex
constexpr size_t kMaxMergedInstances = 32;       // longer runs stay instanced
constexpr size_t kMaxMergedRunVertices = 4096;   // vertices of one run merged on the CPU
constexpr size_t kMaxMergedMeshVertices = 1024;  // larger meshes stay on the GPU as they are
// A power of two lets a probe wrap round with a mask, and the half-full limit leaves the free
// slots that end a probe.
constexpr int kShapeSlotBits = 13;               // the shape store: 8192 slots, at most half of them used
constexpr size_t kShapeSlots = size_t{1} << kShapeSlotBits;
constexpr size_t kShapeFloats = size_t{1} << 21;   // 8 MiB of merged vertices
constexpr size_t kShapeIndices = size_t{1} << 19;  // 2 MiB of their indices
// Twenty bits leave 1048575 one-based slots, with 0 for none, and twelve bits of epoch above them.
// Slot 5 of epoch 1 is the handle 0x00100005.
constexpr uint32_t kSlotBits = 20;                 // slot within a handle; the rest is the context epoch
// Counts the render systems made in this process. Each takes a number from it, so handles left on
// meshes and textures by an earlier one are recognised as foreign.
uint32_t gEpoch = 0;

// Turns a stored handle into a one-based slot, or 0 when another epoch made it. Callers treat 0 as
// not uploaded here, so a mesh or texture that outlives its GL context is uploaded again instead
// of naming some unrelated object of the new one.
uint32_t SlotOf(uint32_t handle, uint32_t epoch) {
    return (handle >> kSlotBits) == epoch ? (handle & ((1u << kSlotBits) - 1)) : 0;
}

// Replaces a stream buffer's contents: new storage first, so a draw still reading the old contents
// never makes the upload wait.
template <class T>
void Stream(GLenum target, const std::vector<T>& data) {
    const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(T));
    glBufferData(target, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, bytes, data.data());
}

// Uploads tightly packed RGBA8 rows with a full mip chain and returns a texture the caller owns.
// It leaves that texture bound to the active unit, so a caller about to draw has to bind its own
// again. Nearest filtering reads only the full-size level; the smooth kind picks one mip level and
// filters inside it.
GLuint MakeTexture(int w, int h, const uint8_t* pixels, bool nearest, bool repeat) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return t;
}

void PushColor(std::vector<float>& v, const Color& c) {
    v.push_back(c.r);
    v.push_back(c.g);
    v.push_back(c.b);
    v.push_back(c.a);
}

// Layers outside 0 to 31 have no bit in the mask and are never seen; testing the range first also
// keeps the shift defined. Layer 3 is seen when the mask has the bit of value 8.
bool LayerSeen(const Camera& cam, const GameObject& o) {
    return o.layer >= 0 && o.layer < 32 && (cam.cullingMask & (1u << o.layer)) != 0;
}
}  // namespace

// Prepares storage on the CPU; the GL objects are made in Initialise. The per-frame vectors are
// cleared and not shrunk between passes, so with these reserves an ordinary frame fills them
// without allocating.
GlRenderSystem::GlRenderSystem(World& world, GlSurface& surface) : RenderSystem(world), surface_(surface) {
    epoch_ = (++gEpoch) & ((1u << (32 - kSlotBits)) - 1);
    if (epoch_ == 0) epoch_ = ++gEpoch;
    instanceData_.reserve(4096 * kInstanceFloats);
    meshRenderers_.reserve(4096);
    meshMatrices_.reserve(4096);
    meshBounds_.reserve(4096);
    items_.reserve(4096);
    quadVerts_.reserve(static_cast<size_t>(kMaxQuads) * 4 * kQuadFloats);
    quadItems_.reserve(512);
    quadBatches_.reserve(512);
    uiVerts_.reserve(static_cast<size_t>(kMaxUiQuads) * 4 * kUiFloats);
    uiRuns_.reserve(1024);
    mergedVerts_.reserve(static_cast<size_t>(65536) * kMergedFloats);
    mergedIndices_.reserve(196608);
    mergedRuns_.reserve(512);
    mergedDraws_.reserve(64);
    // The trace is off unless the variable names a file. The room reserved here is also the limit:
    // CountDraw stops recording when the vector is full.
    if (const char* trace = std::getenv("DEADWAVE_DRAW_TRACE"); trace && *trace) {
        tracePath_ = trace;
        trace_.reserve(4096);
    }
}

GlRenderSystem::~GlRenderSystem() {
    WriteTrace();
    for (GpuMesh& m : meshes_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
    }
    for (GLuint t : textures_)
        if (t) glDeleteTextures(1, &t);
    GLuint own[] = {whiteTexture_, dotTexture_, shadowMaps_[0].tex, shadowMaps_[1].tex, standingTex_};
    glDeleteTextures(5, own);
    for (const ShadowMap& m : shadowMaps_)
        if (m.fbo) glDeleteFramebuffers(1, &m.fbo);
    if (standingFbo_) glDeleteFramebuffers(1, &standingFbo_);
    GLuint bufs[] = {instanceVbo_, quadVbo_, quadIbo_, uiVbo_, mergedVbo_, mergedIbo_};
    glDeleteBuffers(6, bufs);
    GLuint vaos[] = {quadVao_, uiVao_, emptyVao_, mergedVao_};
    glDeleteVertexArrays(4, vaos);
}

// Builds what lasts as long as the context: the programs with their uniform locations, the white
// and the dot texture, the UI atlas, and one vertex layout each for merged meshes, quads and UI.
// Returns false with the builder's message when a program fails, before any buffer is made. Run it
// once, with the context current, before the first Render. Shadow targets, mesh buffers and other
// textures are made later, on first use.
bool GlRenderSystem::Initialise(std::string& error) {
    // lit_[k]: bit 0 reads the main texture, bit 1 tests the shadow map.
    for (int k = 0; k < 4; ++k) {
        // GLSL wants #version ahead of everything else, so it travels with the defines and the
        // shader text follows. k = 3 gives TEXTURED 1 and SHADOWED 1.
        const std::string defines = std::string("#version 330 core\n#define TEXTURED ") +
                                    ((k & 1) ? "1" : "0") + "\n#define SHADOWED " + ((k & 2) ? "1" : "0") +
                                    "\n";
        const std::string vertex = defines + glsl::kLitVertex, fragment = defines + glsl::kLitFragment;
        if (!lit_[k].Build(vertex.c_str(), fragment.c_str(), error)) return false;
    }
    if (!shadow_.Build(glsl::kShadowVertex, glsl::kShadowFragment, error) ||
        !quad_.Build(glsl::kQuadVertex, glsl::kQuadFragment, error) ||
        !ui_.Build(glsl::kUiVertex, glsl::kUiFragment, error) ||
        !blur_.Build(glsl::kFullscreenVertex, glsl::kBlurFragment, error) ||
        !copy_.Build(glsl::kFullscreenVertex, glsl::kCopyFragment, error))
        return false;
    for (int k = 0; k < 4; ++k) {
        GlProgram& l = lit_[k];
        // Filled by position, so the order here has to be the field order of LitUniforms. A
        // uniform that one variant does not use gets -1, and setting it later does nothing.
        litU_[k] = {l.Uniform("uViewProj"),   l.Uniform("uLightViewProj"), l.Uniform("uNormalOffset"),
                    l.Uniform("uTex"),        l.Uniform("uShadow"),        l.Uniform("uUnlit"),
                    l.Uniform("uSunDir"),     l.Uniform("uSunColor"),      l.Uniform("uAmbient"),
                    l.Uniform("uPointCount"), l.Uniform("uPointPos"),      l.Uniform("uPointColor"),
                    l.Uniform("uCamPos"),     l.Uniform("uFog"),           l.Uniform("uFogColor")};
    }
    shadowVp_ = shadow_.Uniform("uLightViewProj");
    quadVp_ = quad_.Uniform("uViewProj");
    quadTex_ = quad_.Uniform("uTex");
    quadCam_ = quad_.Uniform("uCamPos");
    quadFog_ = quad_.Uniform("uFog");
    quadFogColor_ = quad_.Uniform("uFogColor");
    uiScreen_ = ui_.Uniform("uScreen");
    uiTex_ = ui_.Uniform("uTex");
    blurTex_ = blur_.Uniform("uTex");
    blurStep_ = blur_.Uniform("uStep");
    copyTex_ = copy_.Uniform("uTex");

    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depthBits);
    // Drawing straight into the window needs a depth buffer there. When the query fails or the
    // window has fewer than 16 bits, NeedsOffscreen sends the frames through the offscreen target.
    windowDepth_ = glGetError() == GL_NO_ERROR && depthBits >= 16;
    Log::Info("renderer: window depth %d bits, %s", depthBits,
              windowDepth_ ? "frames drawn straight into the window" : "frames drawn offscreen");
    // Bounds both the shadow map and the size of enlarged screenshots.
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize_);

    // Used wherever there is no texture. UseLit also takes its name as the sign to pick the lit
    // program without texture reads.
    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = MakeTexture(1, 1, white, false, true);
    // The default particle: a soft round dot.
    std::vector<uint8_t> dot(32 * 32 * 4, 255);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Texel centres are mapped to -1 to 1 across the image. Alpha falls with the distance
            // from the middle and is raised by 1.6, which keeps it full out to 0.375 of the
            // radius: half way out it is 0.5 * 1.6 = 0.8, or 204, and in the corners it is 0.
            const float dx = (static_cast<float>(x) + 0.5f) / 16.0f - 1.0f,
                        dy = (static_cast<float>(y) + 0.5f) / 16.0f - 1.0f;
            const float a = Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            dot[static_cast<size_t>(y * 32 + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(Clamp01(a * 1.6f) * 255.0f));
        }
    dotTexture_ = MakeTexture(32, 32, dot.data(), false, false);

    glGenBuffers(1, &instanceVbo_);
    // The core profile refuses to draw without a vertex array bound. The full-screen passes have
    // no attributes and bind this empty one.
    glGenVertexArrays(1, &emptyVao_);
    uiAtlas_.Create();

    // Merged small meshes: the lit program's per-instance inputs come per vertex (emission) or as
    // constant attributes (identity model, white colour), so one layout serves both passes.
    glGenVertexArrays(1, &mergedVao_);
    glBindVertexArray(mergedVao_);
    glGenBuffers(1, &mergedVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, mergedVbo_);
    // Sixteen floats make a stride of 64 bytes. The rows below hold attribute, component count and
    // offset in floats; emission is attribute 9, as for instanced meshes, 12 floats in. Attributes
    // 4 to 8 stay disabled, so the shader reads the constants that DrawMerged sets.
    const GLsizei ms = kMergedFloats * sizeof(float);
    const int mergedLayout[][3] = {{0, 3, 0}, {1, 3, 3}, {2, 4, 6}, {3, 2, 10}, {9, 4, 12}};
    for (const auto& a : mergedLayout) {
        glEnableVertexAttribArray(static_cast<GLuint>(a[0]));
        glVertexAttribPointer(static_cast<GLuint>(a[0]), a[1], GL_FLOAT, GL_FALSE, ms,
                              reinterpret_cast<void*>(static_cast<size_t>(a[2]) * sizeof(float)));
    }
    glGenBuffers(1, &mergedIbo_);
    // The element buffer binding belongs to the bound vertex array, so it has to be made while
    // mergedVao_ is bound. BuildMerged later reaches the buffer through it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIbo_);
    glBindVertexArray(0);

    // Quads: one dynamic vertex buffer and a fixed index buffer of kMaxQuads quads.
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    // Position at float 0, uv at 3 and colour at 5, in the order in which addVertex in DrawQuads
    // writes them.
    const GLsizei qs = kQuadFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, qs, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, qs, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, qs, reinterpret_cast<void*>(5 * sizeof(float)));
    std::vector<uint32_t> idx(static_cast<size_t>(kMaxQuads) * 6);
    for (uint32_t q = 0; q < static_cast<uint32_t>(kMaxQuads); ++q) {
        const uint32_t b = q * 4;
        // Two triangles over the four corners in order: quad 1 gets 4 5 6 and 4 6 7. The last
        // vertex number is 131071, beyond 16 bits, hence the 32-bit indices.
        const uint32_t tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(tri, tri + 6, idx.begin() + q * 6);
    }
    glGenBuffers(1, &quadIbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const GLsizei us = kUiFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(4 * sizeof(float)));
    // The UI reuses the quad indices: its quads list their corners in the same order, and their
    // limit is half of kMaxQuads.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glBindVertexArray(0);
    return true;
}

// ---- resources ----------------------------------------------------------------------------------

void GlRenderSystem::DrainReleased() {
    // Released handles wait in a shared list until this runs at the start of a frame, where the GL
    // objects can be deleted. Handles of another epoch come out as slot 0 and are passed over,
    // since their objects are not in this system's arrays.
    for (uint32_t h : Mesh::ReleasedGpuHandles()) {
        const uint32_t slot = SlotOf(h, epoch_);
        if (slot == 0 || slot > meshes_.size()) continue;
        GpuMesh& m = meshes_[slot - 1];
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        // Zeroed so that the destructor skips it. The slot then waits in the free list, and the
        // slots of the other meshes stay as they are.
        m = {};
        freeMeshSlots_.push_back(slot);
    }
    Mesh::ReleasedGpuHandles().clear();
    for (uint32_t h : Texture::ReleasedGpuHandles()) {
        const uint32_t slot = SlotOf(h, epoch_);
        if (slot == 0 || slot > textures_.size()) continue;
        glDeleteTextures(1, &textures_[slot - 1]);
        textures_[slot - 1] = 0;
        freeTextureSlots_.push_back(slot);
    }
    Texture::ReleasedGpuHandles().clear();
}

// Gives the mesh's one-based slot in meshes_, uploading the mesh on first use in this epoch and
// keeping the slot in the mesh's own handle. The data is not compared with what was uploaded: a
// mesh with a current handle returns at once. The shadow pass sorts by this number, and the main
// pass packs it into the draw key.
uint32_t GlRenderSystem::MeshSlot(const Mesh& mesh) {
    if (uint32_t slot = SlotOf(mesh.gpuHandle, epoch_); slot != 0) return slot;
    const MeshData& d = mesh.Data();
    const size_t n = d.positions.size();
    std::vector<float> v;
    v.reserve(n * 12);
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = d.positions[i];
        // Streams that are short or missing get defaults: normal up, colour white, uv zero.
        const Vec3 nn = i < d.normals.size() ? d.normals[i] : Vec3(0, 1, 0);
        const Color c = i < d.colors.size() ? d.colors[i] : Color{1, 1, 1, 1};
        const Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2(0, 0);
        const float vert[12] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, c.r, c.g, c.b, c.a, uv.x, uv.y};
        v.insert(v.end(), vert, vert + 12);
    }
    // Indices that point past the vertices would read garbage on the GPU: drop those triangles.
    std::vector<uint32_t> idx;
    idx.reserve(d.indices.size());
    // The bound i + 2 leaves out an unfinished triangle at the end and copes with an empty list
    // without unsigned wrap.
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
        if (d.indices[i] < n && d.indices[i + 1] < n && d.indices[i + 2] < n)
            idx.insert(idx.end(), d.indices.begin() + static_cast<long>(i),
                       d.indices.begin() + static_cast<long>(i) + 3);
    }
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STATIC_DRAW);
    const GLsizei s = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(10 * sizeof(float)));
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Attributes 4 to 7 are the matrix columns, 8 the colour and 9 the emission, each advancing
    // once per instance. The enable and the divisor stay in the vertex array; the pointers come
    // from BindInstances before each draw, because they depend on where the run starts.
    for (int a = 4; a <= 9; ++a) {
        glEnableVertexAttribArray(static_cast<GLuint>(a));
        glVertexAttribDivisor(static_cast<GLuint>(a), 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(idx.size());
    std::snprintf(g.name, sizeof g.name, "%s", mesh.Name().c_str());

    // Slots are one-based, so slot s lives at meshes_[s - 1]. A freed place is reused before the
    // array grows.
    uint32_t slot;
    if (!freeMeshSlots_.empty()) {
        slot = freeMeshSlots_.back();
        freeMeshSlots_.pop_back();
        meshes_[slot - 1] = g;
    } else {
        meshes_.push_back(g);
        slot = static_cast<uint32_t>(meshes_.size());
    }
    mesh.gpuHandle = (epoch_ << kSlotBits) | slot;
    return slot;
}

// Gives the GL texture for t, uploading it when it is new to this epoch or its version has moved
// on; a changed texture keeps its slot and gets a new GL texture. Null gives the white one. An
// upload changes the binding of the active unit, so textures are resolved while a pass gathers its
// items and bound later, while it draws.
GLuint GlRenderSystem::TextureFor(const Texture* t) {
    if (!t) return whiteTexture_;
    uint32_t slot = SlotOf(t->gpuHandle, epoch_);
    if (slot != 0 && t->gpuVersion == t->Version()) return textures_[slot - 1];
    if (slot != 0) {
        glDeleteTextures(1, &textures_[slot - 1]);
    } else if (!freeTextureSlots_.empty()) {
        slot = freeTextureSlots_.back();
        freeTextureSlots_.pop_back();
    } else {
        textures_.push_back(0);
        slot = static_cast<uint32_t>(textures_.size());
    }
    textures_[slot - 1] =
        MakeTexture(t->Width(), t->Height(), t->Pixels().data(), t->filterNearest, t->repeat);
    t->gpuHandle = (epoch_ << kSlotBits) | slot;
    t->gpuVersion = t->Version();
    return textures_[slot - 1];
}

// Points the six per-instance attributes of the bound vertex array at instance `first`. GL 3.3 has
// no draw with a base instance, so a run in the middle of the buffer is reached by moving the
// pointers: for first = 3 they start at byte 288, and the colour at 288 + 64. The caller binds the
// mesh's vertex array beforehand and has filled the buffer in item order.
void GlRenderSystem::BindInstances(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei s = kInstanceFloats * sizeof(float);
    const size_t base = first * kInstanceFloats * sizeof(float);
    for (int a = 0; a < 6; ++a)
        glVertexAttribPointer(static_cast<GLuint>(4 + a), 4, GL_FLOAT, GL_FALSE, s,
                              reinterpret_cast<void*>(base + static_cast<size_t>(a) * 4 * sizeof(float)));
}

// One mesh for `count` instances from instance `first`, in draws of at most 3072 triangles: each is
// flushed (see FeedRasteriser), so a software rasteriser shades the first part of a crowd while the
// rest is still being set up.
void GlRenderSystem::DrawInstanced(Pass pass, const GpuMesh& g, size_t first, size_t count) {
    constexpr size_t kChunkTriangles = 3072;
    const auto triangles = static_cast<size_t>(g.indexCount / 3);
    const size_t chunk = std::max<size_t>(kChunkTriangles / std::max<size_t>(triangles, 1), 1);
    glBindVertexArray(g.vao);
    for (size_t c = first; c < first + count; c += chunk) {
        const size_t n = std::min(chunk, first + count - c);
        BindInstances(c);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(n));
        CountDraw(pass, g.name, static_cast<int>(n), static_cast<long>(triangles * n));
    }
}

// Books one draw call. Instances are summed for shadows and meshes only, since the other passes
// hand over quad counts here. Scene draws also feed the flush counter; UI and full-screen passes
// do not.
void GlRenderSystem::CountDraw(Pass pass, const char* what, int instances, long triangles) {
    ++stats_.drawCalls;
    switch (pass) {
        case Pass::Shadow:
            ++stats_.shadowDrawCalls;
            break;
        case Pass::Mesh:
            ++stats_.meshDrawCalls;
            break;
        case Pass::Quad:
            ++stats_.quadDrawCalls;
            break;
        case Pass::Ui:
            ++stats_.uiDrawCalls;
            break;
        case Pass::Post:
            ++stats_.postDrawCalls;
            break;
    }
    if (pass == Pass::Shadow || pass == Pass::Mesh) stats_.instances += instances;
    stats_.triangles += triangles;
    if (pass != Pass::Ui && pass != Pass::Post) FeedRasteriser(triangles);
    // Recording stops when the reserve is used up, so tracing does not allocate during a frame.
    if (tracePath_.empty() || trace_.size() >= trace_.capacity()) return;
    DrawRecord r{pass, {}, instances, triangles};
    // The name is copied, cut to the size of the field, because the mesh may be gone when the
    // trace is written.
    std::snprintf(r.what, sizeof r.what, "%s", what ? what : "");
    trace_.push_back(r);
}

void GlRenderSystem::FeedRasteriser(long triangles) {
    // A flush per piece of the crowd (see DrawInstanced); smaller draws share one, as each flush costs
    // the rasteriser's threads a hand-over (flushing every 256 triangles was about 9 % slower).
    constexpr long kFeedTriangles = 3072;
    unflushedTriangles_ += triangles;
    if (unflushedTriangles_ >= kFeedTriangles) Flush();
}

// glFlush starts the queued work without waiting for it. The counter restarts for explicit calls
// too, so these are not followed by another flush before enough new work has gathered.
void GlRenderSystem::Flush() {
    glFlush();
    unflushedTriangles_ = 0;
}

// Writes the records as tab-separated text. DrawFrame clears the list at its start, so the file
// describes the last frame drawn. The pass names are looked up by the number of the Pass value and
// must keep its order.
void GlRenderSystem::WriteTrace() const {
    if (tracePath_.empty()) return;
    FILE* f = std::fopen(tracePath_.c_str(), "w");
    if (!f) {
        Log::Error("could not write the draw trace %s", tracePath_.c_str());
        return;
    }
    static const char* const kPassNames[] = {"shadow", "mesh", "quad", "ui", "post"};
    std::fprintf(f, "pass\twhat\tinstances\ttriangles\n");
    for (const DrawRecord& r : trace_)
        std::fprintf(f, "%s\t%s\t%d\t%ld\n", kPassNames[static_cast<int>(r.pass)], r.what, r.instances,
                     r.triangles);
    std::fclose(f);
}

// Decides whether a run of equal keys is merged on the CPU: at 200 vertices a mesh, 20 instances
// (4000) are merged and 21 (4200) are drawn instanced. BuildMerged and the batch loops ask this
// about the same runs, and only their agreement keeps a run from being drawn twice or not at all,
// so change the rule here and not at a caller.
bool GlRenderSystem::Mergeable(const Mesh& mesh, size_t instances) {
    return instances <= kMaxMergedInstances &&
           mesh.Data().positions.size() * instances <= kMaxMergedRunVertices;
}

// Empties the shape store and makes it on first use. Entries leave only through this, so shapes of
// renderers that are gone stay until the store is full. References and offsets into it are dead
// afterwards.
void GlRenderSystem::ClearShapes() {
    if (shapes_.empty()) {
        shapes_.resize(kShapeSlots);
        shapeVerts_.reserve(kShapeFloats);
        shapeIndices_.reserve(kShapeIndices);
    }
    for (MergedShape& s : shapes_) s = MergedShape{};
    shapeCount_ = 0;
    shapeVerts_.clear();
    shapeIndices_.clear();
}

// Gives the renderer's mesh as world-space vertices with tint and emission baked in, and reuses
// the stored copy while mesh, matrix and both colours are unchanged. Scenery at rest thus costs a
// hash lookup and a few compares. The result holds until the next call, which may clear the store;
// AppendMerged copies it out at once.
const GlRenderSystem::MergedShape& GlRenderSystem::MergedShapeOf(const MeshRenderer& mr, const Mat4& m) {
    const MeshData& d = mr.mesh->Data();
    const size_t n = d.positions.size();
    const size_t floats = n * kMergedFloats;
    // Starts afresh when half the slots are taken or this mesh does not fit. This comes before the
    // lookup, because clearing later would empty the slot just found.
    if (shapes_.empty() || shapeCount_ * 2 >= kShapeSlots || shapeVerts_.size() + floats > kShapeFloats ||
        shapeIndices_.size() + d.indices.size() > kShapeIndices)
        ClearShapes();
    // The lowest four address bits are dropped, the multiplication spreads the rest, and its top
    // 13 bits give a slot from 0 to 8191. A collision moves on to the next slot, wrapping at the
    // end.
    size_t slot = static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&mr)) >> 4) *
                                          0x9E3779B97F4A7C15ull >>
                                      (64 - kShapeSlotBits));
    while (shapes_[slot].owner && shapes_[slot].owner != &mr) slot = (slot + 1) & (kShapeSlots - 1);
    MergedShape& s = shapes_[slot];
    const Color& tint = mr.material.color;
    const Color& em = mr.material.emission;
    const auto same = [](const Color& a, const Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    // The owner is only an address, and a new renderer may sit where an old one was. That does no
    // harm: if anything differs the shape is rebuilt, and if nothing differs the vertices are the
    // same.
    if (s.owner && s.mesh == mr.mesh && s.matrix == m && same(s.tint, tint) && same(s.emission, em)) return s;
    if (!s.owner) ++shapeCount_;
    // A moving shape is written over its old place; a new one, or one with another mesh, goes to the end.
    if (!s.owner || s.mesh != mr.mesh) {
        // The place used for an earlier mesh of this renderer is not reclaimed before the next
        // clear.
        s.firstFloat = shapeVerts_.size();
        s.floatCount = floats;
        shapeVerts_.resize(shapeVerts_.size() + floats);
        s.firstIndex = shapeIndices_.size();
        for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
            // Triangles that point past the vertices are dropped, as in the upload.
            const uint32_t a = d.indices[i], b = d.indices[i + 1], c = d.indices[i + 2];
            if (a >= n || b >= n || c >= n) continue;
            const uint32_t tri[3] = {a, b, c};
            shapeIndices_.insert(shapeIndices_.end(), tri, tri + 3);
        }
        s.indexCount = shapeIndices_.size() - s.firstIndex;
    }
    s.owner = &mr;
    s.mesh = mr.mesh;
    s.matrix = m;
    s.tint = tint;
    s.emission = em;
    const glm::mat3 r(m);
    // The lit program's normal rule: rotation times scale, the scale divided out twice.
    const Vec3 s2(glm::dot(r[0], r[0]), glm::dot(r[1], r[1]), glm::dot(r[2], r[2]));
    // The squared lengths of the columns are the squared scales. With a scale of 2 on x the matrix
    // doubles a normal's x and the division takes off a factor of 4, so half remains, which keeps
    // the normal square to the stretched surface. The floor avoids a division by zero on a
    // flattened axis.
    const Vec3 invS2 = 1.0f / glm::max(s2, Vec3(1e-8f));
    float* out = shapeVerts_.data() + s.firstFloat;
    for (size_t i = 0; i < n; ++i, out += kMergedFloats) {
        const Vec3 p = Vec3(m * Vec4(d.positions[i], 1.0f));
        const Vec3 nn = i < d.normals.size() ? d.normals[i] : Vec3(0, 1, 0);
        Vec3 wn = r * (nn * invS2);
        const float len = glm::length(wn);
        // A normal with no length left would turn into NaN when divided; it points up instead.
        wn = len > 1e-12f ? wn / len : Vec3(0, 1, 0);
        const Color c = i < d.colors.size() ? d.colors[i] : Color{1, 1, 1, 1};
        const Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2(0, 0);
        // The tint is multiplied into the vertex colour here, so the merged draw itself uses a
        // constant white tint and can hold renderers of different colours.
        const float v[kMergedFloats] = {p.x,          p.y,          p.z,          wn.x,         wn.y, wn.z,
                                        c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a, uv.x, uv.y,
                                        em.r,         em.g,         em.b,         em.a};
        std::copy(v, v + kMergedFloats, out);
    }
    return s;
}

// Copies each instance of the run into the frame's merged buffers and shifts its indices by the
// vertices already there: after two meshes of 24 vertices, index 5 of the third becomes 53.
void GlRenderSystem::AppendMerged(const MergedRun& run) {
    for (size_t k = run.first; k < run.end; ++k) {
        const auto index = static_cast<size_t>(items_[k].index);
        const MergedShape& s = MergedShapeOf(*meshRenderers_[index], meshMatrices_[index]);
        const auto base = static_cast<uint32_t>(mergedVerts_.size() / kMergedFloats);
        const float* v = shapeVerts_.data() + s.firstFloat;
        mergedVerts_.insert(mergedVerts_.end(), v, v + s.floatCount);
        const uint32_t* tri = shapeIndices_.data() + s.firstIndex;
        for (size_t i = 0; i < s.indexCount; ++i) mergedIndices_.push_back(tri[i] + base);
    }
}

void GlRenderSystem::BuildMerged(bool shadowPass) {
    mergedRuns_.clear();
    mergedDraws_.clear();
    mergedNext_ = 0;
    for (size_t i = 0; i < items_.size();) {
        size_t j = i + 1;
        while (j < items_.size() && items_[j].key == items_[i].key) ++j;
        const uint64_t key = items_[i].key;
        const MeshRenderer* mr = meshRenderers_[static_cast<size_t>(items_[i].index)];
        if ((shadowPass || (!GlDrawKey::Transparent(key) && !GlDrawKey::ShowsThrough(key))) &&
            Mergeable(*mr->mesh, j - i)) {
            // The main pass draws them by size with the instanced batches (see DrawMerged).
            const uint64_t group = shadowPass ? 0
                                              : (static_cast<uint64_t>(GlDrawKey::Bucket(key)) << 40) |
                                                    (static_cast<uint64_t>(GlDrawKey::Texture(key)) << 1) |
                                                    GlDrawKey::Unlit(key);
            mergedRuns_.push_back({group, i, j});
        }
        i = j;
    }
    if (mergedRuns_.empty()) return;
    std::sort(mergedRuns_.begin(), mergedRuns_.end(), [](const MergedRun& a, const MergedRun& b) {
        return a.group < b.group || (a.group == b.group && a.first < b.first);
    });
    mergedVerts_.clear();
    mergedIndices_.clear();
    for (const MergedRun& run : mergedRuns_) {
        const auto first = static_cast<int>(mergedIndices_.size());
        AppendMerged(run);
        if (mergedDraws_.empty() || mergedDraws_.back().group != run.group)
            mergedDraws_.push_back({run.group, first, 0, 0});
        mergedDraws_.back().instances += static_cast<int>(run.end - run.first);
        mergedDraws_.back().indexCount =
            static_cast<int>(mergedIndices_.size()) - mergedDraws_.back().firstIndex;
    }
}

// The merged draws with the current program; the main pass sets texture and lighting per draw.
bool GlRenderSystem::DrawMerged(bool shadowPass, uint32_t maxBucket) {
    if (mergedNext_ >= mergedDraws_.size() ||
        (!shadowPass && (mergedDraws_[mergedNext_].group >> 40) > maxBucket))
        return false;
    glBindVertexArray(mergedVao_);
    // Constant inputs in place of the instance stream: identity model, white tint.
    glVertexAttrib4f(4, 1, 0, 0, 0);
    // These constants belong to the context and not to the vertex array, so they are set again on
    // each call.
    glVertexAttrib4f(5, 0, 1, 0, 0);
    glVertexAttrib4f(6, 0, 0, 1, 0);
    glVertexAttrib4f(7, 0, 0, 0, 1);
    glVertexAttrib4f(8, 1, 1, 1, 1);
    // mergedNext_ keeps its place between calls, so a merged draw goes out once however often
    // DrawMeshBatches asks. A result of true tells the caller that the texture binding has changed
    // in the main pass.
    for (; mergedNext_ < mergedDraws_.size(); ++mergedNext_) {
        const MergedDraw& d = mergedDraws_[mergedNext_];
        if (!shadowPass) {
            if ((d.group >> 40) > maxBucket) break;
            const auto tex = static_cast<GLuint>((d.group >> 1) & 0xffffffffu);
            UseLit(tex, (d.group & 1u) != 0);
            glBindTexture(GL_TEXTURE_2D, tex);
        }
        glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(d.firstIndex) * sizeof(uint32_t)));
        CountDraw(shadowPass ? Pass::Shadow : Pass::Mesh, "merged small meshes", d.instances,
                  d.indexCount / 3);
    }
    glBindVertexArray(0);
    return true;
}

// ---- the frame ----------------------------------------------------------------------------------

// The frame is drawn and flushed at the end of Render and swapped at the start of the next: the swap
// waits for the rasteriser, and on a software one that wait now overlaps the game's own work of the
// next frame instead of stalling it (about a tenth off the frame at the cap on llvmpipe). What the
// window shows is unchanged: the swap still comes before the next frame draws anything.
void GlRenderSystem::Render() {
    DrainReleased();
    int w = 0, h = 0;
    surface_.DrawableSize(w, h);
    if (w <= 0 || h <= 0) {
        PresentPending();
        return;
    }
    int rw = w, rh = h;
    surface_.RenderSize(rw, rh);
    if (rw <= 0 || rh <= 0 || rw > w || rh > h) rw = w, rh = h;
    const bool scaled = rw != w || rh != h;
    // The frame's CPU work first, while the rasteriser still shades the frame before (the swap waits
    // for it): then the draws stream out without a gap in its work (about a tenth off the cap frame on
    // llvmpipe). DrawFrame consumes it; an early return below drops it.
    PrepareFrame(static_cast<float>(rw) / static_cast<float>(rh));
    struct Drop {
        bool& prepared;
        ~Drop() { prepared = false; }
    } drop{prepared_};
    PresentPending();
    int samples = QualitySettings::antiAliasing >= 2 ? std::min(2, maxSamples_) : 0;
    if (samples < 2) samples = 0;
    // Without anti-aliasing, blur, scaling or a screenshot the offscreen image and its copy to the
    // window cost a full-screen pass for nothing on a software rasteriser.
    if (!scaled && samples == 0 && !NeedsOffscreen()) {
        window_.WrapWindow(w, h);
        DrawFrame(window_, 1.0f);
        EndFrame();
        lastDirect_ = true;
        lastScaled_ = false;
        hasFrame_ = true;
        return;
    }
    if (scaled) {
        DrawScaled(w, h, rw, rh, samples);
        if (!target_.Width()) return;
    } else {
        if (!target_.Ensure(w, h, samples) && !target_.Ensure(w, h, 0)) return;
        DrawFrame(target_, 1.0f);
    }

    for (const ScreenshotRequest& r : screenshots_) {
        const int k = r.superSize;
        bool ok = false;
        if (k == 1) {
            // What the window shows: the scaled picture is read back before the swap.
            if (scaled) {
                window_.ReadPixels(pixels_);
            } else {
                target_.ReadPixels(pixels_);
            }
            ok = PngWriter::Write(r.path, w, h, pixels_);
        } else {
            GlRenderTarget big;
            if (big.Ensure(rw * k, rh * k, target_.Samples()) || big.Ensure(rw * k, rh * k, 0)) {
                DrawFrame(big, static_cast<float>(k));
                big.ReadPixels(pixels_);
                ok = PngWriter::Write(r.path, rw * k, rh * k, pixels_);
            }
        }
        if (ok)
            Log::Info("screenshot written to %s", r.path.c_str());
        else
            Log::Error("could not write the screenshot %s", r.path.c_str());
    }
    screenshots_.clear();

    if (!scaled) CopyToWindow(target_);
    EndFrame();
    lastDirect_ = false;
    lastScaled_ = scaled;
    lastRenderW_ = rw;
    lastRenderH_ = rh;
    hasFrame_ = true;
}

// Draws the scene at the smaller size, stretches it over the window and then draws the UI at
// window resolution, so text stays sharp. UI coordinates are in render pixels: a render 1280 wide
// in a window 1920 wide scales them by 1.5. The UI has to come after the blit, which would
// otherwise overwrite it.
void GlRenderSystem::DrawScaled(int width, int height, int renderWidth, int renderHeight, int samples) {
    if (!target_.Ensure(renderWidth, renderHeight, samples) && !target_.Ensure(renderWidth, renderHeight, 0))
        return;
    DrawFrame(target_, 1.0f, false);
    // A blit that changes the size needs a source with single samples, so the resolved image is
    // read.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.ResolvedFbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, renderWidth, renderHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    CountDraw(Pass::Post, "scale up", 1, 2);
    window_.WrapWindow(width, height);
    window_.BindResolved();
    DrawUi(window_, static_cast<float>(width) / static_cast<float>(renderWidth));
}

// The window can take a frame directly only if it has depth, no screenshot is waiting and the main
// camera does not blur, since the last two read the drawn image again.
bool GlRenderSystem::NeedsOffscreen() const {
    if (!windowDepth_ || !screenshots_.empty()) return true;
    if (const Camera* main = Camera::Main()) {
        const CameraBlur* blur = main->GetComponent<CameraBlur>();
        if (blur && blur->IsActiveAndEnabled()) return true;
    }
    return false;
}

// Queues a picture for the next Render and answers false when eight are already waiting. The
// factor is held to 1 to 8 and then lowered until both sides fit the driver's limit: a window of
// 1920 x 1080 with a limit of 8192 gets at most 4, which is 7680 wide.
bool GlRenderSystem::RequestScreenshot(const std::string& path, int superSize) {
    int w = 0, h = 0;
    surface_.DrawableSize(w, h);
    superSize = std::clamp(superSize, 1, 8);
    while (superSize > 1 && (w * superSize > maxSize_ || h * superSize > maxSize_)) --superSize;
    if (screenshots_.size() >= 8) return false;
    screenshots_.push_back({path, superSize});
    return true;
}

// Writes the last frame without waiting for another Render; false when none was drawn yet or the
// file could not be written. Where the picture no longer exists it is drawn again from the world
// as it stands now, so call this before the world moves on.
bool GlRenderSystem::SaveLastFrame(const std::string& path) {
    if (!hasFrame_) return false;
    if (lastScaled_) {
        // The window's pixels are gone after the swap: the same state drawn again into its back buffer.
        DrawScaled(window_.Width(), window_.Height(), lastRenderW_, lastRenderH_, target_.Samples());
        window_.ReadPixels(pixels_);
        return PngWriter::Write(path, window_.Width(), window_.Height(), pixels_);
    }
    if (lastDirect_) {
        // The window's pixels are gone after the swap: draw the same state once more offscreen.
        if (!target_.Ensure(window_.Width(), window_.Height(), 0)) return false;
        DrawFrame(target_, 1.0f);
    }
    // After an unscaled offscreen frame target_ still holds the finished image, so nothing is
    // drawn again for it.
    target_.ReadPixels(pixels_);
    return PngWriter::Write(path, target_.Width(), target_.Height(), pixels_);
}

// Fills three parallel arrays: entry i of each belongs to the same renderer, and MeshItem::index
// refers to all of them. Matrices and bounds are worked out here once per frame and shared by the
// shadow pass and the cameras. Renderers without a mesh are left out, so the later passes use the
// mesh without a test.
void GlRenderSystem::CollectMeshRenderers() {
    meshRenderers_.clear();
    meshMatrices_.clear();
    meshBounds_.clear();
    for (Renderer* r : Renderers()) {
        auto* mr = ComponentCast<MeshRenderer>(r);
        if (!mr || !mr->mesh) continue;
        meshRenderers_.push_back(mr);
        const Mat4 m = mr->MeshToWorld();
        meshMatrices_.push_back(m);
        meshBounds_.push_back(mr->mesh->LocalBounds().Transformed(m));
    }
}

void GlRenderSystem::DrawFrame(GlRenderTarget& target, float uiScale, bool ui) {
    stats_.drawCalls = stats_.shadowDrawCalls = stats_.instances = 0;
    stats_.meshDrawCalls = stats_.quadDrawCalls = stats_.uiDrawCalls = stats_.postDrawCalls = 0;
    stats_.triangles = 0;
    trace_.clear();
    const float aspect =
        static_cast<float>(target.Width()) / static_cast<float>(std::max(target.Height(), 1));
    if (!prepared_) PrepareFrame(aspect);
    prepared_ = false;
    shadowsOn_ = shadowPlanned_ && RenderShadowMap();

    target.BindScene();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    if (target.Samples() > 1) glEnable(GL_MULTISAMPLE);
    if (Cameras().empty()) {
        glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < Cameras().size(); ++i) DrawCamera(*Cameras()[i], aspect, cameraPasses_[i]);
    target.Resolve();

    if (const Camera* main = Camera::Main()) {
        const CameraBlur* blur = main->GetComponent<CameraBlur>();
        if (blur && blur->IsActiveAndEnabled())
            Blur(target, std::clamp(blur->iterations, 1, 8), blur->radius * uiScale);
    }
    if (!ui) return;
    Flush();
    target.BindResolved();
    DrawUi(target, uiScale);
}

// What a frame draws, found without drawing: the renderers' matrices and bounds, the shadow casters
// sorted into standing and moving, and each camera's mesh items in draw order.
void GlRenderSystem::PrepareFrame(float aspect) {
    CollectMeshRenderers();
    shadowPlanned_ = PlanShadowMap();
    if (shadowPlanned_) {
        SwapIn(movingPass_);
        items_.swap(movingItems_);
        BuildShadowInstances();
        SwapIn(movingPass_);
    }
    if (cameraPasses_.size() < Cameras().size()) cameraPasses_.resize(Cameras().size());
    for (size_t i = 0; i < Cameras().size(); ++i) {
        const Camera& cam = *Cameras()[i];
        SwapIn(cameraPasses_[i]);
        GatherMeshItems(cam, cam.ProjectionMatrix(aspect) * cam.ViewMatrix(), items_);
        if (!items_.empty()) BuildMeshInstances();
        SwapIn(cameraPasses_[i]);
    }
    prepared_ = true;
}

bool GlRenderSystem::PlanShadowMap() {
    const Light* sun = Sun();
    if (!QualitySettings::shadows || !sun || sun->shadows != LightShadows::Hard || sun->intensity <= 0.0f)
        return false;
    const Camera* view = Camera::Main();
    if (!view && !Cameras().empty()) view = Cameras().front();
    if (!view) return false;

    const int size = std::clamp(QualitySettings::shadowMapSize, 256, std::min(maxSize_, 8192));
    if (!EnsureShadowTarget(size)) return false;
    int sw = 1, sh = 1;
    surface_.RenderSize(sw, sh);
    const float aspect = static_cast<float>(std::max(sw, 1)) / static_cast<float>(std::max(sh, 1));
    FitShadowBox(*view, *sun, aspect);
    SortShadowCasters(*view, *sun, aspect);
    return true;
}

// A depth texture of `size` for shadow tests and its framebuffer, made or remade in place.
bool GlRenderSystem::MakeDepthTarget(int size, GLuint& fbo, GLuint& tex) {
    if (tex) glDeleteTextures(1, &tex);
    if (!fbo) glGenFramebuffers(1, &fbo);
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // 16 bits: ample for the light's box (depth steps of millimetres against a bias of centimetres), and
    // half the bytes of a 24-bit map to copy and to test.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    // Linear filtering of a comparison texture blends the four nearest depth tests (2 x 2 PCF).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map: the far depth, so what the box does not cover stays lit.
    const float farDepth[4] = {1, 1, 1, 1};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farDepth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

// The shadow map and the standing casters' map, remade when the size setting changes.
bool GlRenderSystem::EnsureShadowTarget(int size) {
    if (size == shadowSize_) return true;
    standingValid_ = false;
    heldBoxValid_ = false;
    for (ShadowMap& m : shadowMaps_) {
        if (!MakeDepthTarget(size, m.fbo, m.tex)) return false;
        m.whole = true;
    }
    if (!MakeDepthTarget(size, standingFbo_, standingTex_)) return false;
    shadowSize_ = size;
    return true;
}

// The light's view-projection for this frame (see ShadowBox) and the size of one texel.
void GlRenderSystem::FitShadowBox(const Camera& view, const Light& sun, float aspect) {
    const float dist = std::max(QualitySettings::shadowDistance, 1.0f);
    const Vec3 dir = glm::normalize(sun.transform().Forward());
    // The ground under the view: the lowest visible receiver.
    float groundY = 1e30f;
    for (size_t i = 0; i < meshRenderers_.size(); ++i)
        if (meshRenderers_[i]->isVisible) groundY = std::min(groundY, meshBounds_[i].Min().y);
    // A value still near the start means that no mesh was visible; the ground is then placed a set
    // height below the camera.
    if (groundY > 1e29f) groundY = view.transform().Position().y - ShadowBox::kBandHeight;
    // The box is held while the view's needs stay inside it, so the standing casters' map stays valid
    // as the camera follows the hero; a slack of a tenth of its side costs a tenth of the texel size.
    constexpr float kSlack = 0.1f, kMaxLooseness = 1.35f;
    const ShadowBox::Region needed =
        ShadowBox::FitRegion(view, aspect, dir, groundY, dist, dist * 2.0f, shadowSize_);
    if (!heldBoxValid_ || !ShadowBox::Covers(heldBox_, needed, kMaxLooseness)) {
        // The need is tested without slack but the box is stored with it, and the difference is
        // the room in which the view can move before the next fit. A new box is a new projection,
        // so the standing map drawn with the old one can no longer be used.
        heldBox_ = ShadowBox::FitRegion(view, aspect, dir, groundY, dist, dist * 2.0f, shadowSize_, kSlack);
        heldBoxValid_ = true;
        standingValid_ = false;
    }
    lightViewProj_ = ShadowBox::Matrix(heldBox_);
    shadowTexel_ = heldBox_.texel;
}

// Tells whether a caster has kept its mesh and matrix for 30 calls since it was first seen or last
// changed. Any change makes it a moving one at once, so the kept map does not go on showing it at
// its old place.
bool GlRenderSystem::Standing(const MeshRenderer& mr, const Mat4& m) {
    // Half a second unchanged: a corpse at rest, a parked car, the scenery.
    constexpr uint32_t kStandingFrames = 30;
    constexpr size_t kSlots = size_t{1} << 13;
    if (casters_.empty() || casterCount_ * 2 >= kSlots) {
        // Full (renderers of scenes gone keep their slots): start again; casters stand again soon.
        casters_.assign(kSlots, CasterState{});
        casterCount_ = 0;
    }
    // The same hashing as in the shape store: the shift by 51 leaves 13 bits, a slot from 0 to
    // 8191, and the half-full limit above makes sure that a probe finds a free one.
    size_t slot = static_cast<size_t>(
        (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&mr)) >> 4) * 0x9E3779B97F4A7C15ull >> 51);
    while (casters_[slot].owner && casters_[slot].owner != &mr) slot = (slot + 1) & (kSlots - 1);
    CasterState& c = casters_[slot];
    // Looking up the slot uploads the mesh if needed. A mesh uploaded again under another slot
    // counts as changed.
    const uint32_t meshSlot = MeshSlot(*mr.mesh);
    if (c.owner && c.mesh == mr.mesh.get() && c.meshSlot == meshSlot && c.matrix == m) {
        // The count stops at the limit, so it cannot wrap round however long the caster rests.
        if (c.stillFrames < kStandingFrames) ++c.stillFrames;
        return c.stillFrames >= kStandingFrames;
    }
    if (!c.owner) ++casterCount_;
    c.owner = &mr;
    c.mesh = mr.mesh.get();
    c.meshSlot = meshSlot;
    c.matrix = m;
    c.stillFrames = 0;
    return false;
}

// The casters whose shadow can fall into the view, standing (standingItems_) or moving (movingItems_).
void GlRenderSystem::SortShadowCasters(const Camera& view, const Light& sun, float aspect) {
    const Vec3 dir = glm::normalize(sun.transform().Forward());
    // Standing casters anywhere in the held box (the view moves inside it); moving ones only where
    // their shadow can reach the view: much of the street lies behind or beside the camera.
    const Frustum frustum(lightViewProj_);
    const Frustum viewFrustum(view.ProjectionMatrix(aspect) * view.ViewMatrix());
    standingItems_.clear();
    movingItems_.clear();
    uint64_t signature = 0;
    for (size_t i = 0; i < meshRenderers_.size(); ++i) {
        const MeshRenderer* mr = meshRenderers_[i];
        if (!mr->castShadows || mr->material.transparent || !frustum.Intersects(meshBounds_[i])) continue;
        const MeshItem item{MeshSlot(*mr->mesh), static_cast<int>(i)};
        if (Standing(*mr, meshMatrices_[i])) {
            standingItems_.push_back(item);
            // The set by its members, in any order.
            signature +=
                (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(mr)) | 1u) * 0x9E3779B97F4A7C15ull;
        } else if (viewFrustum.IntersectsSwept(meshBounds_[i], dir)) {
            movingItems_.push_back(item);
        }
    }
    standingSignature_ = signature ^ standingItems_.size();
}

// Depth of the casters SortShadowCasters found: the standing ones' map restored under them (drawn
// again when that set changed), the moving ones drawn over it, one instanced call per mesh.
bool GlRenderSystem::RenderShadowMap() {
    glViewport(0, 0, shadowSize_, shadowSize_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    shadow_.Use();
    glUniformMatrix4fv(shadowVp_, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    if (!standingValid_ || standingSignature_ != drawnSignature_) {
        glBindFramebuffer(GL_FRAMEBUFFER, standingFbo_);
        glClear(GL_DEPTH_BUFFER_BIT);
        items_.swap(standingItems_);
        BuildShadowInstances();
        UploadPass();
        DrawShadowBatches();
        items_.swap(standingItems_);
        standingValid_ = true;
        drawnSignature_ = standingSignature_;
        ++stats_.standingShadowRedraws;
        for (ShadowMap& m : shadowMaps_) m.whole = true;
    }
    shadowTurn_ ^= 1;
    ShadowMap& map = shadowMaps_[shadowTurn_];
    shadowTex_ = map.tex;
    // The standing map under the moving casters: all of it after a redraw, else only where this map's
    // moving casters were drawn two frames ago (everywhere else it still holds the standing depth).
    if (map.whole) map.x0 = map.y0 = 0, map.x1 = map.y1 = shadowSize_;
    if (map.x1 > map.x0 && map.y1 > map.y0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, standingFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, map.fbo);
        glBlitFramebuffer(map.x0, map.y0, map.x1, map.y1, map.x0, map.y0, map.x1, map.y1, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
    }
    map.whole = false;
    MovingRect(map, movingPass_.items);
    glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
    SwapIn(movingPass_);
    UploadPass();
    DrawShadowBatches();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    // The map is shaded while the main pass's buffers are filled.
    Flush();
    return true;
}

// The texels the moving casters can cover, from their boxes in the light's orthographic view (an affine
// map, so a box's image is its centre's image grown by the absolute matrix times its half sizes), with
// two texels to spare for the polygon offset and the edge rules.
void GlRenderSystem::MovingRect(ShadowMap& map, const std::vector<MeshItem>& moving) const {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    const Mat4& m = lightViewProj_;
    for (const MeshItem& it : moving) {
        const Bounds& b = meshBounds_[static_cast<size_t>(it.index)];
        for (int a = 0; a < 2; ++a) {
            const float c = m[0][a] * b.center.x + m[1][a] * b.center.y + m[2][a] * b.center.z + m[3][a];
            const float r = std::abs(m[0][a]) * b.extents.x + std::abs(m[1][a]) * b.extents.y +
                            std::abs(m[2][a]) * b.extents.z;
            lo[a] = std::min(lo[a], c - r);
            hi[a] = std::max(hi[a], c + r);
        }
    }
    const auto texel = [&](float ndc, float grow) {
        const float t = std::floor((ndc * 0.5f + 0.5f) * static_cast<float>(shadowSize_) + grow);
        return static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(shadowSize_)));
    };
    map.x0 = texel(lo[0], -2.0f);
    map.y0 = texel(lo[1], -2.0f);
    map.x1 = texel(hi[0], 3.0f);
    map.y1 = texel(hi[1], 3.0f);
    if (map.x1 <= map.x0 || map.y1 <= map.y0) map.x0 = map.y0 = map.x1 = map.y1 = 0;
}

void GlRenderSystem::BuildShadowInstances() {
    std::sort(items_.begin(), items_.end(),
              [](const MeshItem& a, const MeshItem& b) { return a.key < b.key; });
    instanceData_.clear();
    for (const MeshItem& it : items_) {
        const float* m = glm::value_ptr(meshMatrices_[static_cast<size_t>(it.index)]);
        instanceData_.insert(instanceData_.end(), m, m + 16);
        instanceData_.insert(instanceData_.end(), 8, 0.0f);
    }
    BuildMerged(true);
}

void GlRenderSystem::SwapIn(BuiltPass& p) {
    items_.swap(p.items);
    instanceData_.swap(p.instances);
    mergedVerts_.swap(p.mergedVerts);
    mergedIndices_.swap(p.mergedIndices);
    mergedDraws_.swap(p.mergedDraws);
    std::swap(veilInstances_, p.veilInstances);
}

void GlRenderSystem::UploadPass() {
    mergedNext_ = 0;
    if (items_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    Stream(GL_ARRAY_BUFFER, instanceData_);
    if (mergedDraws_.empty()) return;
    glBindVertexArray(mergedVao_);
    glBindBuffer(GL_ARRAY_BUFFER, mergedVbo_);
    Stream(GL_ARRAY_BUFFER, mergedVerts_);
    Stream(GL_ELEMENT_ARRAY_BUFFER, mergedIndices_);
    glBindVertexArray(0);
}

void GlRenderSystem::DrawShadowBatches() {
    DrawMerged(true, GlDrawKey::kMaxBucket);
    for (size_t i = 0; i < items_.size();) {
        size_t j = i + 1;
        while (j < items_.size() && items_[j].key == items_[i].key) ++j;
        if (Mergeable(*meshRenderers_[static_cast<size_t>(items_[i].index)]->mesh, j - i)) {
            i = j;
            continue;
        }
        DrawInstanced(Pass::Shadow, meshes_[items_[i].key - 1], i, j - i);
        i = j;
    }
}

void GlRenderSystem::DrawCamera(const Camera& cam, float aspect, BuiltPass& pass) {
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (cam.clearColorBuffer) {
        glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glDepthMask(GL_TRUE);
    glClear(clear);
    const Mat4 viewProj = cam.ProjectionMatrix(aspect) * cam.ViewMatrix();
    DrawMeshes(cam, viewProj, pass);
    DrawQuads(cam, viewProj);
}

void GlRenderSystem::DrawMeshes(const Camera& cam, const Mat4& viewProj, BuiltPass& pass) {
    SwapIn(pass);
    if (items_.empty()) return;
    UploadPass();
    SetLitUniforms(cam, viewProj);
    DrawMeshBatches();
}

// The instances the camera sees, sorted by draw key.
void GlRenderSystem::GatherMeshItems(const Camera& cam, const Mat4& viewProj, std::vector<MeshItem>& items) {
    const Frustum frustum(viewProj);
    items.clear();
    for (size_t i = 0; i < meshRenderers_.size(); ++i) {
        const MeshRenderer* mr = meshRenderers_[i];
        if (!LayerSeen(cam, mr->gameObject()) || !frustum.Intersects(meshBounds_[i])) continue;
        const Material& mat = mr->material;
        const GLuint tex = mat.mainTexture ? TextureFor(mat.mainTexture.get()) : whiteTexture_;
        // Small meshes first: big floors and facades then fail the depth test where things stand on them.
        const float size = glm::length(mr->mesh->LocalBounds().extents);
        const auto bucket = static_cast<uint32_t>(std::clamp(static_cast<int>(std::log2(size * 4.0f + 1.0f)),
                                                             0, static_cast<int>(GlDrawKey::kMaxBucket)));
        const bool showsThrough = !mat.transparent && mr->occludedTint.a > 0.0f;
        items.push_back(
            {GlDrawKey::Pack(mat.transparent, showsThrough, bucket, MeshSlot(*mr->mesh), tex, mat.unlit),
             static_cast<int>(i)});
    }
    std::sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) { return a.key < b.key; });
}

// Each item's matrix, colour and emission, in item order, into the instance data; then the merged draws.
void GlRenderSystem::BuildMeshInstances() {
    instanceData_.clear();
    for (const MeshItem& it : items_) {
        const MeshRenderer* mr = meshRenderers_[static_cast<size_t>(it.index)];
        const float* m = glm::value_ptr(meshMatrices_[static_cast<size_t>(it.index)]);
        instanceData_.insert(instanceData_.end(), m, m + 16);
        PushColor(instanceData_, mr->material.color);
        PushColor(instanceData_, mr->material.emission);
    }
    // The veils of what shows through: the same matrices in the tint, after everything else.
    veilInstances_ = items_.size();
    for (const MeshItem& it : items_) {
        if (!GlDrawKey::ShowsThrough(it.key) || GlDrawKey::Transparent(it.key)) continue;
        const MeshRenderer* mr = meshRenderers_[static_cast<size_t>(it.index)];
        const float* m = glm::value_ptr(meshMatrices_[static_cast<size_t>(it.index)]);
        instanceData_.insert(instanceData_.end(), m, m + 16);
        PushColor(instanceData_, mr->occludedTint);
        PushColor(instanceData_, Color{0, 0, 0, 0});
    }
    BuildMerged(false);
}

// Camera, sun, shadow, point lights and fog for the lit program.
void GlRenderSystem::SetLitUniforms(const Camera& cam, const Mat4& viewProj) {
    // Unit 1 holds the shadow map for the whole mesh pass. Unit 0 is made active again because the
    // batches bind their textures without naming a unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowsOn_ ? shadowTex_ : 0);
    glActiveTexture(GL_TEXTURE0);

    const Light* sun = Sun();
    // Without a sun its colour is black, so the direction given here is merely a valid one.
    Vec3 sunDir(0, -1, 0), sunColor(0);
    if (sun) {
        sunDir = glm::normalize(sun->transform().Forward());
        sunColor = Vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    }
    const Color amb = RenderSettings::ambientLight;

    // The point lights nearest the camera, up to the shader's limit.
    const Vec3 camPos = cam.transform().Position();
    struct Near {
        float d;
        const Light* l;
    } nearLights[32];
    int nn = 0;
    for (const Light* l : Lights()) {
        if (l->type != LightType::Point || l->intensity <= 0.0f || l->range <= 0.0f || nn >= 32) continue;
        // Ranks a light by the distance to the edge of its reach: one 10 away with range 8 (2)
        // comes before one 5 away with range 1 (4), and a light that reaches the camera has a
        // negative rank.
        nearLights[nn++] = {Distance(l->transform().Position(), camPos) - l->range, l};
    }
    std::sort(nearLights, nearLights + nn, [](const Near& a, const Near& b) { return a.d < b.d; });
    nn = std::min(nn, glsl::kMaxPointLights);
    // Zero-filled, because the arrays are uploaded at full length whatever the number of lights;
    // the count goes to the shader separately.
    float pos[glsl::kMaxPointLights * 4] = {}, col[glsl::kMaxPointLights * 3] = {};
    for (int i = 0; i < nn; ++i) {
        const Light* l = nearLights[i].l;
        const Vec3 p = l->transform().Position();
        pos[i * 4 + 0] = p.x;
        pos[i * 4 + 1] = p.y;
        pos[i * 4 + 2] = p.z;
        pos[i * 4 + 3] = l->range;
        col[i * 3 + 0] = l->color.r * l->intensity;
        col[i * 3 + 1] = l->color.g * l->intensity;
        col[i * 3 + 2] = l->color.b * l->intensity;
    }
    const Color fc = RenderSettings::fogColor;
    // The two programs of this frame's shadow state: plain and textured.
    const int shadowBit = shadowsOn_ ? 2 : 0;
    // Uniform values belong to a program, so both variants that UseLit can switch between are
    // filled here. The two of the other shadow state are not used by this camera and are left
    // alone.
    for (int k = shadowBit; k < shadowBit + 2; ++k) {
        const LitUniforms& u = litU_[k];
        lit_[k].Use();
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
        glUniform1f(u.normalOffset, 1.75f * shadowTexel_);
        glUniform1i(u.tex, 0);
        glUniform1i(u.shadow, 1);
        glUniform3fv(u.sunDir, 1, glm::value_ptr(sunDir));
        glUniform3fv(u.sunColor, 1, glm::value_ptr(sunColor));
        glUniform3f(u.ambient, amb.r, amb.g, amb.b);
        glUniform1i(u.pointCount, nn);
        glUniform4fv(u.pointPos, glsl::kMaxPointLights, pos);
        glUniform3fv(u.pointColor, glsl::kMaxPointLights, col);
        glUniform3fv(u.camPos, 1, glm::value_ptr(camPos));
        glUniform3f(u.fog, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                    RenderSettings::fog ? 1.0f : 0.0f);
        glUniform3f(u.fogColor, fc.r, fc.g, fc.b);
        // Matches neither true nor false, so the first UseLit of each variant sends the flag.
        litUnlit_[k] = -1;
    }
    // The loop above left this program current.
    litInUse_ = shadowBit + 1;
}

// Makes the fitting variant current and skips calls that would change nothing. It relies on
// SetLitUniforms having run for this camera. The white texture selects the variant without texture
// reads; binding the texture itself is left to the caller.
void GlRenderSystem::UseLit(GLuint texture, bool unlit) {
    const int k = (texture != whiteTexture_ ? 1 : 0) | (shadowsOn_ ? 2 : 0);
    if (k != litInUse_) {
        lit_[k].Use();
        litInUse_ = k;
    }
    // The flag is remembered per program because each keeps its own value. The program is current
    // by now, as glUniform needs.
    if (litUnlit_[k] != static_cast<int>(unlit)) {
        litUnlit_[k] = static_cast<int>(unlit);
        glUniform1i(litU_[k].unlit, litUnlit_[k]);
    }
}

// One instanced call per run of equal keys, switching blending, lighting and texture between runs.
void GlRenderSystem::DrawMeshBatches() {
    bool blending = false, veilsDrawn = false;
    GLuint boundTex = 0;
    for (size_t i = 0; i < items_.size();) {
        size_t j = i + 1;
        while (j < items_.size() && items_[j].key == items_[i].key) ++j;
        const uint64_t key = items_[i].key;
        const bool transparent = GlDrawKey::Transparent(key);
        const bool showsThrough = !transparent && GlDrawKey::ShowsThrough(key);
        if (!transparent && !showsThrough &&
            Mergeable(*meshRenderers_[static_cast<size_t>(items_[i].index)]->mesh, j - i)) {
            i = j;
            continue;
        }
        if (showsThrough && !veilsDrawn) {
            // Everything that can hide them is in the depth buffer now, and they are not yet.
            DrawMerged(false, GlDrawKey::kMaxBucket);
            DrawOccludedVeils(i);
            veilsDrawn = true;
            boundTex = 0;
        }
        // The merged small meshes of this size and smaller go first (all before the transparent ones).
        if (DrawMerged(false, transparent ? GlDrawKey::kMaxBucket : GlDrawKey::Bucket(key))) boundTex = 0;
        if (transparent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        const GLuint tex = GlDrawKey::Texture(key);
        UseLit(tex, GlDrawKey::Unlit(key));
        if (tex != boundTex) glBindTexture(GL_TEXTURE_2D, boundTex = tex);
        DrawInstanced(Pass::Mesh, meshes_[GlDrawKey::MeshSlot(key) - 1], i, j - i);
        i = j;
    }
    DrawMerged(false, GlDrawKey::kMaxBucket);
    if (blending) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
}

// A veil where something nearer hides the item: drawn before the items themselves, so they never veil
// each other, flat and blended, and pulled a little toward the camera so that feet standing in the
// ground do not veil the ground round them.
void GlRenderSystem::DrawOccludedVeils(size_t first) {
    // The reversed test passes where the depth buffer already holds something nearer, so only the
    // hidden parts are drawn. Depth writes are off so that the items can afterwards be tested
    // against the real scene.
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -256.0f);
    // Unlit and without texture, which leaves the tint stored with the veil instances.
    UseLit(whiteTexture_, true);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    // Walks the veil instances in step with the items: a run of three items moves it on by three.
    size_t veil = veilInstances_;
    // Sorting puts all items that show through between the other opaque ones and the transparent
    // ones, so starting at the first of them and stopping at the first transparent key covers
    // exactly these.
    for (size_t i = first; i < items_.size() && !GlDrawKey::Transparent(items_[i].key);) {
        size_t j = i + 1;
        while (j < items_.size() && items_[j].key == items_[i].key) ++j;
        const GpuMesh& g = meshes_[GlDrawKey::MeshSlot(items_[i].key) - 1];
        glBindVertexArray(g.vao);
        BindInstances(veil);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(j - i));
        CountDraw(Pass::Mesh, "veil", static_cast<int>(j - i),
                  static_cast<long>(g.indexCount / 3) * static_cast<long>(j - i));
        veil += j - i;
        i = j;
    }
    // Back to the state DrawMeshBatches had, since the items themselves are drawn next as ordinary
    // opaque meshes.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void GlRenderSystem::DrawQuads(const Camera& cam, const Mat4& viewProj) {
    const Frustum frustum(viewProj);
    const Vec3 camPos = cam.transform().Position();
    const Quat camRot = cam.transform().Rotation();
    const Vec3 right = camRot * kRight, up = camRot * kUp, fwd = camRot * kForward;
    quadItems_.clear();
    for (Renderer* r : Renderers()) {
        if (!ComponentCast<SpriteRenderer>(r) && !ComponentCast<ParticleSystem>(r)) continue;
        if (!LayerSeen(cam, r->gameObject())) continue;
        const Bounds b = r->WorldBounds();
        if (!frustum.Intersects(b)) continue;
        quadItems_.push_back({glm::dot(b.center - camPos, fwd), r});
    }
    if (quadItems_.empty()) return;
    // Back to front, so alpha blending layers correctly.
    std::sort(quadItems_.begin(), quadItems_.end(),
              [](const QuadItem& a, const QuadItem& b) { return a.distance > b.distance; });

    quadVerts_.clear();
    quadBatches_.clear();
    int quads = 0;
    auto addVertex = [&](const Vec3& p, float u, float v, const Color& c) {
        const float vert[kQuadFloats] = {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a};
        quadVerts_.insert(quadVerts_.end(), vert, vert + kQuadFloats);
    };
    auto beginBatch = [&](GLuint tex, bool additive) {
        if (quadBatches_.empty() || quadBatches_.back().texture != tex ||
            quadBatches_.back().additive != additive)
            quadBatches_.push_back({tex, additive, quads, 0});
    };
    for (const QuadItem& item : quadItems_) {
        if (auto* sr = ComponentCast<SpriteRenderer>(item.renderer)) {
            if (quads >= kMaxQuads) break;
            beginBatch(TextureFor(sr->sprite.texture.get()), sr->additive);
            const Vec2 size = sr->sprite.WorldSize();
            const Vec2 lo = -sr->sprite.pivot * size, hi = (Vec2(1.0f) - sr->sprite.pivot) * size;
            Vec3 c[4];
            const Vec2 local[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
            const Transform& t = sr->transform();
            if (sr->billboard) {
                const Vec3 s = t.LossyScale();
                for (int k = 0; k < 4; ++k)
                    c[k] = t.Position() + right * (local[k].x * s.x) + up * (local[k].y * s.y);
            } else {
                const Mat4 m = t.LocalToWorld();
                for (int k = 0; k < 4; ++k) c[k] = Vec3(m * Vec4(local[k].x, local[k].y, 0.0f, 1.0f));
            }
            float u0 = sr->sprite.uvMin.x, u1 = sr->sprite.uvMax.x, v0 = sr->sprite.uvMin.y,
                  v1 = sr->sprite.uvMax.y;
            if (sr->flipX) std::swap(u0, u1);
            if (sr->flipY) std::swap(v0, v1);
            addVertex(c[0], u0, v0, sr->color);
            addVertex(c[1], u1, v0, sr->color);
            addVertex(c[2], u1, v1, sr->color);
            addVertex(c[3], u0, v1, sr->color);
            ++quads;
            ++quadBatches_.back().quadCount;
        } else if (auto* ps = ComponentCast<ParticleSystem>(item.renderer)) {
            beginBatch(ps->texture ? TextureFor(ps->texture.get()) : dotTexture_, ps->additive);
            for (const Particle& p : ps->Particles()) {
                if (quads >= kMaxQuads) break;
                const Vec3 pos = ps->WorldPosition(p);
                const float h = ps->SizeOf(p) * 0.5f;
                const Color col = ps->ColorOf(p);
                Vec3 ax = right * h, ay = up * h;
                if (ps->velocityStretch > 0.0f) {
                    const Vec3 vel = ps->worldSpace ? p.velocity : ps->transform().Rotation() * p.velocity;
                    const Vec3 side = glm::cross(vel, pos - camPos);
                    const float sl = glm::length(side);
                    if (sl > 1e-5f) {
                        ay = vel * (ps->velocityStretch * 0.5f) + glm::normalize(vel) * h;
                        ax = side / sl * h;
                    }
                }
                addVertex(pos - ax + ay, 0, 0, col);
                addVertex(pos + ax + ay, 1, 0, col);
                addVertex(pos + ax - ay, 1, 1, col);
                addVertex(pos - ax - ay, 0, 1, col);
                ++quads;
                ++quadBatches_.back().quadCount;
            }
        }
    }
    if (quads == 0) return;

    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    Stream(GL_ARRAY_BUFFER, quadVerts_);
    quad_.Use();
    glUniformMatrix4fv(quadVp_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(quadTex_, 0);
    glUniform3fv(quadCam_, 1, glm::value_ptr(camPos));
    glUniform3f(quadFog_, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fog ? 1.0f : 0.0f);
    glUniform3f(quadFogColor_, RenderSettings::fogColor.r, RenderSettings::fogColor.g,
                RenderSettings::fogColor.b);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const QuadBatch& b : quadBatches_) {
        if (b.quadCount == 0) continue;
        glBlendFunc(GL_SRC_ALPHA, b.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawElements(GL_TRIANGLES, b.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(b.firstQuad) * 6 * sizeof(uint32_t)));
        CountDraw(Pass::Quad, b.additive ? "quads additive" : "quads", b.quadCount, b.quadCount * 2L);
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Blurs the resolved image in place: it is shrunk into blur buffer 0, each round blurs sideways
// into buffer 1 and then vertically back into 0, and the result is drawn over the picture. Two
// passes in one direction each need far fewer texture reads than one square pass. Since each round
// ends in buffer 0, the final copy can read it for any number of rounds.
void GlRenderSystem::Blur(GlRenderTarget& target, int iterations, float radius) {
    const int bw = target.BlurWidth(), bh = target.BlurHeight();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.ResolvedFbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.BlurFbo(0));
    glBlitFramebuffer(0, 0, target.Width(), target.Height(), 0, 0, bw, bh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindVertexArray(emptyVao_);
    blur_.Use();
    glUniform1i(blurTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, bw, bh);
    for (int i = 0; i < iterations; ++i) {
        // Each round reaches further: radius 2 gives steps of 2, 4 and 6 texels of the small
        // image, and a radius below 0.5 counts as 0.5. Dividing by the buffer's size turns texels
        // into texture coordinates.
        const float r = std::max(radius, 0.5f) * static_cast<float>(i + 1);
        glBindFramebuffer(GL_FRAMEBUFFER, target.BlurFbo(1));
        glBindTexture(GL_TEXTURE_2D, target.BlurTexture(0));
        glUniform2f(blurStep_, r / static_cast<float>(bw), 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindFramebuffer(GL_FRAMEBUFFER, target.BlurFbo(0));
        glBindTexture(GL_TEXTURE_2D, target.BlurTexture(1));
        glUniform2f(blurStep_, 0.0f, r / static_cast<float>(bh));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        CountDraw(Pass::Post, "blur x", 1, 1);
        CountDraw(Pass::Post, "blur y", 1, 1);
    }
    target.BindResolved();
    copy_.Use();
    glUniform1i(copyTex_, 0);
    glBindTexture(GL_TEXTURE_2D, target.BlurTexture(0));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(Pass::Post, "blur copy", 1, 1);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

// The frame's UI quads as vertices, in runs that share a texture and a clip rectangle. Images and
// glyphs that fit in the UI atlas share its texture, so text over panels does not break a run.
void GlRenderSystem::BuildUiRuns(const std::vector<UiQuad>& quads, const GlRenderTarget& target,
                                 float scale) {
    // Starts from empty lists, because DrawUi may call this a second time in the same frame.
    uiVerts_.clear();
    uiRuns_.clear();
    int count = 0;
    for (const UiQuad& q : quads) {
        if (count >= kMaxUiQuads) break;
        Vec2 uvMin = q.uvMin, uvMax = q.uvMax;
        GLuint tex = 0;
        Vec2 offset, size;
        // An image that repeats has coordinates outside 0 to 1 and would run into its neighbours
        // in the atlas, so it keeps its own texture. A quad without a texture can always go into
        // the atlas.
        const bool inside = !q.texture || (std::min({uvMin.x, uvMin.y, uvMax.x, uvMax.y}) >= 0.0f &&
                                           std::max({uvMin.x, uvMin.y, uvMax.x, uvMax.y}) <= 1.0f);
        if (inside && uiAtlas_.Place(q.texture, offset, size)) {
            tex = uiAtlas_.Texture();
            // Maps the image's own coordinates into its place in the atlas: with offset 0.25 and
            // size 0.125, 0.5 becomes 0.3125.
            uvMin = offset + uvMin * size;
            uvMax = offset + uvMax * size;
        } else {
            tex = TextureFor(q.texture);
        }
        int sx = 0, sy = 0, sw = target.Width(), sh = target.Height();
        if (q.clip) {
            sx = static_cast<int>(std::floor(q.clipMin.x * scale));
            sw = static_cast<int>(std::ceil(std::max(q.clipMax.x - q.clipMin.x, 0.0f) * scale));
            sh = static_cast<int>(std::ceil(std::max(q.clipMax.y - q.clipMin.y, 0.0f) * scale));
            // UI coordinates run down from the top and the scissor box up from the bottom. On a
            // target 720 high, a clip from y 100 to 300 at scale 1 gives sh = 200 and sy = 720 -
            // 100 - 200 = 420.
            sy = target.Height() - static_cast<int>(std::floor(q.clipMin.y * scale)) - sh;
        }
        // A quad joins only the run just before it, so later quads still cover earlier ones. The
        // rectangle is compared only for clipped quads.
        if (uiRuns_.empty() || uiRuns_.back().texture != tex || uiRuns_.back().clipped != q.clip ||
            (q.clip && (uiRuns_.back().x != sx || uiRuns_.back().y != sy || uiRuns_.back().w != sw ||
                        uiRuns_.back().h != sh)))
            uiRuns_.push_back({tex, q.clip, sx, sy, sw, sh, count, 0});
        // Corners top-left, top-right, bottom-right, bottom-left.
        const Vec2 pos[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
        const Vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
        for (int k = 0; k < 4; ++k) {
            const float v[kUiFloats] = {pos[k].x * scale, pos[k].y * scale, uv[k].x,   uv[k].y,
                                        q.color.r,        q.color.g,        q.color.b, q.color.a};
            uiVerts_.insert(uiVerts_.end(), v, v + kUiFloats);
        }
        ++count;
        ++uiRuns_.back().quadCount;
    }
}

void GlRenderSystem::DrawUi(const GlRenderTarget& target, float scale) {
    const UiDrawSource* source = world_.GetSystem<UiDrawSource>();
    if (!source) return;
    const std::vector<UiQuad>& quads = source->Batch().Quads();
    if (quads.empty()) return;
    uiAtlas_.BeginFrame();
    BuildUiRuns(quads, target, scale);
    // The atlas started afresh part way: the quads placed before it point at stale texels.
    if (uiAtlas_.ResetThisFrame()) BuildUiRuns(quads, target, scale);
    uiAtlas_.FinishUploads();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    Stream(GL_ARRAY_BUFFER, uiVerts_);
    ui_.Use();
    glUniform2f(uiScreen_, static_cast<float>(target.Width()), static_cast<float>(target.Height()));
    glUniform1i(uiTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatchRun& r : uiRuns_) {
        if (r.clipped) {
            if (r.w <= 0 || r.h <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(r.x, r.y, r.w, r.h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glDrawElements(GL_TRIANGLES, r.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(r.firstQuad) * 6 * sizeof(uint32_t)));
        CountDraw(Pass::Ui, r.texture == uiAtlas_.Texture() ? "ui atlas" : "ui texture", r.quadCount,
                  r.quadCount * 2L);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Render calls this for unscaled frames, whose image has the window's size, so nearest filtering
// copies texel for texel. It reads the resolved image, which already holds the blur and the UI.
void GlRenderSystem::CopyToWindow(const GlRenderTarget& target) {
    int w = 0, h = 0;
    surface_.DrawableSize(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.ResolvedFbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, target.Width(), target.Height(), 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Hands the queued commands to the driver and notes that a finished frame is waiting. The swap
// itself is left to PresentPending in the next Render.
void GlRenderSystem::EndFrame() {
    Flush();
    presentPending_ = true;
}

// Does nothing unless EndFrame has run since the last swap, so after a frame that was given up the
// window is not swapped to a back buffer without a new picture.
void GlRenderSystem::PresentPending() {
    if (!presentPending_) return;
    presentPending_ = false;
    surface_.Present();
}

}  // namespace dw
