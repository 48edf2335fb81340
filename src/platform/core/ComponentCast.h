// A dynamic_cast for the per-frame scene walks: the answer for each concrete component type is worked
// out once with dynamic_cast and then looked up by the type's identity, which costs a few pointer
// compares instead of a walk of the class tree with string compares.
#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"

namespace dw {

template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    struct Answer {
        const std::type_info* type;
        std::ptrdiff_t offset;  // from the Component to the T inside the same object
        bool is;
    };
    static std::vector<Answer> answers;  // one entry per concrete type ever seen
    static const Answer* last = nullptr;
    const std::type_info* type = &typeid(*c);
    const Answer* a = last && last->type == type ? last : nullptr;
    for (size_t i = 0; !a && i < answers.size(); ++i)
        if (answers[i].type == type) a = &answers[i];
    if (!a) {
        T* t = dynamic_cast<T*>(c);
        const std::ptrdiff_t offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
        answers.push_back({type, offset, t != nullptr});
        a = &answers.back();
    }
    last = a;
    return a->is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + a->offset) : nullptr;
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace dw
