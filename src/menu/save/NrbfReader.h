// Strict, bounded reader of one binary remoting message whose root object is a class of Int32 and
// Boolean members and single-dimension Boolean arrays. Any library name, members in any order,
// arrays as single primitive arrays or binary arrays, inline or referenced; everything else is
// refused with a reason, before anything is allocated from a length the bytes cannot hold.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "menu/save/NrbfObject.h"

namespace dw {

class NrbfReader {
public:
    static constexpr size_t kMaxMembers = 64;
    static constexpr size_t kMaxLibraries = 16;
    static constexpr size_t kMaxStringBytes = 4096;

    // True with the root object in `out`; false with the reason in `why` (`out` is then cleared).
    // Bytes after the message's end record are not part of the message and are not read.
    static bool Read(std::span<const uint8_t> bytes, NrbfObject& out, std::string& why);
};

}  // namespace dw
