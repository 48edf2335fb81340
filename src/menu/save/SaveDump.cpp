// Reads one save file without changing it and prints it.
#include "menu/save/SaveDump.h"

#include "menu/save/NrbfObject.h"
#include "menu/save/SaveFiles.h"

namespace dw {

int SaveDump::Run(const std::string& path, std::FILE* out, std::FILE* err) {
    NrbfObject object;
    std::string why;
    if (!SaveFiles::Inspect(path, object, why)) {
        std::fprintf(err, "deadwave: %s is unreadable: %s\n", path.c_str(), why.c_str());
        return 2;
    }
    const std::string json = object.ToJson();
    std::fprintf(out, "%s\n", json.c_str());
    return 0;
}

}  // namespace dw
