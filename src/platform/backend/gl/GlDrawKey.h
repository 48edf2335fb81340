// The sort key of one mesh instance: instances with equal keys draw in one instanced call, and the key
// order is the draw order (opaque before transparent, the opaque that show through what hides them
// last of the opaque, small meshes before large, then by mesh, texture and lighting, so state changes
// only between batches).
#pragma once

#include <cstdint>

namespace dw {

struct GlDrawKey {
    // Bits: 63 transparent, 62 shown through what hides it, 58-61 size bucket, 33-57 mesh slot, 1-32
    // texture name, 0 unlit.
    static constexpr int kBucketBits = 4;
    static constexpr uint32_t kMaxBucket = (1u << kBucketBits) - 1;
    static constexpr uint32_t kMeshMask = (1u << 25) - 1;

    static uint64_t Pack(bool transparent, bool showsThrough, uint32_t sizeBucket, uint32_t meshSlot,
                         uint32_t texture, bool unlit) {
        return (static_cast<uint64_t>(transparent) << 63) | (static_cast<uint64_t>(showsThrough) << 62) |
               (static_cast<uint64_t>(sizeBucket & kMaxBucket) << 58) |
               (static_cast<uint64_t>(meshSlot & kMeshMask) << 33) | (static_cast<uint64_t>(texture) << 1) |
               static_cast<uint64_t>(unlit);
    }
    static bool Transparent(uint64_t key) { return (key >> 63) != 0; }
    static bool ShowsThrough(uint64_t key) { return ((key >> 62) & 1u) != 0; }
    static uint32_t Bucket(uint64_t key) { return static_cast<uint32_t>((key >> 58) & kMaxBucket); }
    static uint32_t MeshSlot(uint64_t key) { return static_cast<uint32_t>((key >> 33) & kMeshMask); }
    static uint32_t Texture(uint64_t key) { return static_cast<uint32_t>((key >> 1) & 0xffffffffu); }
    static bool Unlit(uint64_t key) { return (key & 1u) != 0; }
};

}  // namespace dw
