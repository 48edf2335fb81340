// Checks, before a run starts, that a file the run writes at its end can be written at all.
#pragma once

#include <string>

namespace dw {

class OutputPath {
public:
    // True when the path's folder exists and is writable and the path is not a folder; otherwise
    // false with the reason.
    static bool CheckWritable(const std::string& path, std::string& whyNot);
};

}  // namespace dw
