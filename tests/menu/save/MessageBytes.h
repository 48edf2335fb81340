// Builds binary remoting messages byte by byte, as the format lays them out, for the save tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace dw::test {

class MessageBytes {
public:
    // An untouched library name, different from the game's own.
    static constexpr std::string_view kOtherLibrary =
        "Studio.SaveRecords, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null";

    MessageBytes& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    MessageBytes& I32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    MessageBytes& Str(std::string_view s) {
        size_t n = s.size();
        while (n >= 0x80) {
            bytes.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        bytes.push_back(static_cast<uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    MessageBytes& Bools(std::initializer_list<bool> values) {
        for (bool v : values) U8(v ? 1 : 0);
        return *this;
    }
    MessageBytes& Bools(const std::vector<bool>& values) {
        for (bool v : values) U8(v ? 1 : 0);
        return *this;
    }

    // Header record: root id, header id -1, version 1.0.
    MessageBytes& Header(int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    MessageBytes& Library(int32_t id, std::string_view name = kOtherLibrary) {
        return U8(12).I32(id).Str(name);
    }
    MessageBytes& End() { return U8(11); }
    MessageBytes& Reference(int32_t id) { return U8(9).I32(id); }
    // Single primitive array of Booleans.
    MessageBytes& BoolArray(int32_t id, const std::vector<bool>& values) {
        return U8(15).I32(id).I32(static_cast<int32_t>(values.size())).U8(1).Bools(values);
    }
    // Binary array, single kind, rank 1, of primitive Booleans.
    MessageBytes& BinaryBoolArray(int32_t id, const std::vector<bool>& values) {
        return U8(7).I32(id).U8(0).I32(1).I32(static_cast<int32_t>(values.size())).U8(0).U8(1).Bools(values);
    }

    std::vector<uint8_t> bytes;
};

}  // namespace dw::test
