// Generation-checked identity of a scene object, so a stale reference is detected instead of followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dw {

class GameObject;

struct ObjectId {
    uint32_t slot = 0;        // index into the registry; 0 is never used
    uint32_t generation = 0;  // bumped each time the slot is released
    bool IsNull() const { return slot == 0; }
    bool operator==(const ObjectId&) const = default;
};

// Process-wide table of live scene objects. Single-threaded, like all game code.
class ObjectRegistry {
public:
    static ObjectId Allocate(GameObject* object);
    static void Release(ObjectId id);
    // The object behind the id, or nullptr once it has been destroyed.
    static GameObject* Resolve(ObjectId id);
    static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }
    static size_t LiveCount();

private:
    struct Slot {
        GameObject* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeSlots();
};

}  // namespace dw
