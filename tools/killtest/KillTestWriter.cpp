// Writer for tools/kill-test.sh: "write DIR KEYS" starts like the game (prepare the folder, load the
// preferences) and then rewrites a large preferences file forever, every key holding the same value
// per write; "check DIR KEYS" starts the same way and reports any torn file, kept copy or temp file.
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"

namespace {

std::string Key(int i) {
    return "record_" + std::to_string(i);
}

int Fail(const std::string& why) {
    std::printf("FAIL %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s write|check DIR KEYS\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1], dir = argv[2];
    const int keys = std::atoi(argv[3]);
    if (keys <= 0 || (mode != "write" && mode != "check")) return 2;
    dw::Log::SetLevel(dw::LogLevel::Warn);
    const dw::DataFolder folder(dir);
    std::string why;
    if (!folder.Prepare(why)) return Fail(why);
    dw::Preferences prefs;
    prefs.Load(folder);

    if (mode == "check") {
        DIR* d = opendir(dir.c_str());
        if (!d) return Fail("cannot list " + dir);
        std::vector<std::string> extra;
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != ".." && name != dw::Preferences::kFileName) extra.push_back(name);
        }
        closedir(d);
        if (!extra.empty()) return Fail("left in the folder: " + extra.front());
        if (!prefs.HasKey(Key(0))) return Fail("no values loaded");
        const int value = prefs.GetInt(Key(0));
        for (int i = 1; i < keys; ++i) {
            if (!prefs.HasKey(Key(i)) || prefs.GetInt(Key(i)) != value)
                return Fail("values out of step at " + Key(i));
        }
        std::printf("OK value %d\n", value);
        return 0;
    }
    int value = prefs.GetInt(Key(0));
    for (;;) {
        ++value;
        dw::Preferences::Batch batch(prefs);
        for (int i = 0; i < keys; ++i) prefs.SetInt(Key(i), value);
        if (!batch.Commit()) return Fail("write failed");
    }
}
