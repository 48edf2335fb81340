// The run report's "save" field: each save file's record as last loaded or written in this run.
#pragma once

#include <string>
#include <string_view>

#include "menu/save/NrbfObject.h"

namespace dw {

class SaveReport {
public:
    // Adds the "save" field to every report of this run (once; later calls do nothing).
    static void Register();
    // Remembers the record a file held or now holds; `file` is the bare file name ("Bank.panda").
    static void Note(std::string_view file, NrbfObject object, std::string_view library);
    // {"Bank.panda": {...} or null, ...} for the six files.
    static std::string Json();
};

}  // namespace dw
