// Writes a record as one binary remoting message: header, library, class with member names and
// types, inline primitive values, Boolean arrays as references to single primitive arrays, end.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "menu/save/NrbfObject.h"

namespace dw {

class NrbfWriter {
public:
    // The library name every save file carries for the record classes.
    static constexpr std::string_view kLibraryName =
        "Deadwave.Records, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    // Writes `object` with its className and members (its libraryName is ignored; `library` is
    // written instead).
    static std::vector<uint8_t> Write(const NrbfObject& object, std::string_view library = kLibraryName);
};

}  // namespace dw
