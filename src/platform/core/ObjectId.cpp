// Slot table behind ObjectId; released slots are reused with a new generation.
#include "platform/core/ObjectId.h"

#include "platform/core/Assert.h"

namespace dw {

// Built on the first call, so an id can be allocated even while other static objects are still
// being constructed.
std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty so a zero id is null
    return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

ObjectId ObjectRegistry::Allocate(GameObject* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        // The slot released last is reused first. If slot 3 was released at generation 1, the next
        // id is {3, 2}, and an old {3, 1} no longer resolves.
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectRegistry::Release(ObjectId id) {
    auto& slots = Slots();
    // A second release of the same id fails this check because the first one raised the
    // generation. Otherwise the slot would enter the free list twice and be handed to two objects.
    DW_GUARD(id.slot != 0 && id.slot < slots.size() && slots[id.slot].generation == id.generation,
             "release of a stale object id");
    slots[id.slot].object = nullptr;
    ++slots[id.slot].generation;
    FreeSlots().push_back(id.slot);
}

GameObject* ObjectRegistry::Resolve(ObjectId id) {
    const auto& slots = Slots();
    if (id.slot == 0 || id.slot >= slots.size()) return nullptr;
    const Slot& s = slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t ObjectRegistry::LiveCount() {
    // Slot 0 is not counted: 4 slots with 1 free means 2 live objects.
    return Slots().size() - 1 - FreeSlots().size();
}

}  // namespace dw
