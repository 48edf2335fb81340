// The root object of one message: its class name, the library the class belongs to, its members.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menu/save/NrbfMember.h"

namespace dw {

struct NrbfObject {
    std::string className;
    std::string libraryName;
    std::vector<NrbfMember> members;  // in message order

    const NrbfMember* Find(std::string_view name) const {
        for (const NrbfMember& m : members) {
            if (m.name == name) return &m;
        }
        return nullptr;
    }
    // {"class": ..., "library": ..., "members": {name: value, ...}}; arrays as lists.
    std::string ToJson() const;
};

}  // namespace dw
