// Checked reference to a scene object or one of its components: it reads as null once the object is gone.
#pragma once

#include <type_traits>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectId.h"

namespace dw {

// The engine's one lifetime rule: a component may keep raw pointers only into its own object tree
// (they die together); anything else it keeps is a Ref, which goes null when its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), id_(p ? IdOf(*p) : ObjectId{}) {}

    T* Get() const { return ptr_ && ObjectRegistry::IsAlive(id_) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = Get();
        DW_ASSERT(p, "dereferencing a null or stale Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    static ObjectId IdOf(const T& p) {
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return p.Id();
        } else if constexpr (std::is_base_of_v<Transform, T>) {
            return p.gameObject().Id();
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref holds objects, transforms or components");
            return p.gameObject().Id();
        }
    }
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace dw
