// One member of a saved record as it travels in a message: a name and an Int32, a Boolean or a
// single-dimension Boolean array.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dw {

struct NrbfMember {
    enum class Kind : uint8_t { Int32, Boolean, BooleanArray };

    std::string name;
    Kind kind = Kind::Int32;
    int32_t intValue = 0;
    bool boolValue = false;
    std::vector<bool> boolArray;

    static NrbfMember Int(std::string name, int32_t value) {
        NrbfMember m;
        m.name = std::move(name);
        m.kind = Kind::Int32;
        m.intValue = value;
        return m;
    }
    static NrbfMember Bool(std::string name, bool value) {
        NrbfMember m;
        m.name = std::move(name);
        m.kind = Kind::Boolean;
        m.boolValue = value;
        return m;
    }
    static NrbfMember BoolArray(std::string name, std::vector<bool> values) {
        NrbfMember m;
        m.name = std::move(name);
        m.kind = Kind::BooleanArray;
        m.boolArray = std::move(values);
        return m;
    }
};

}  // namespace dw
