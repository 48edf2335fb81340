// deadwave --dump-save FILE: prints the record a save file holds as JSON.
#pragma once

#include <cstdio>
#include <string>

namespace dw {

class SaveDump {
public:
    // Prints the JSON to `out` and returns 0, or prints why the file is unreadable to `err` and
    // returns 2.
    static int Run(const std::string& path, std::FILE* out = stdout, std::FILE* err = stderr);
};

}  // namespace dw
