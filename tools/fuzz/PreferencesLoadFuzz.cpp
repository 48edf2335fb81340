// libFuzzer target for start-up's preferences load on a real folder: bytes → file → Load → set →
// reload. A file that parses loads exactly and keeps every value through a write; any other file is
// kept aside byte for byte and a fresh file works. A good file is never lost.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"

namespace {

// Plain storage: the exit handler that removes the folder runs after static strings are gone.
char gFolder[256];

void Empty(const std::string& dir);

void RemoveFolder() {
    Empty(gFolder);
    rmdir(gFolder);
}

const std::string& Folder() {
    static const std::string dir = [] {
        // Memory-backed when the machine has it: millions of fsyncs stay cheap.
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string tmpl = base + "/deadwave-fuzz-XXXXXX";
        if (!mkdtemp(tmpl.data()) || tmpl.size() >= sizeof gFolder) std::abort();
        std::snprintf(gFolder, sizeof gFolder, "%s", tmpl.c_str());
        dw::Log::SetLevel(dw::LogLevel::Off);
        std::atexit(RemoveFolder);
        return tmpl;
    }();
    return dir;
}

void Empty(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (!d) std::abort();
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") unlink((dir + "/" + name).c_str());
    }
    closedir(d);
}

std::string ReadFile(const std::string& path) {
    std::string out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = Folder();
    Empty(dir);
    const std::string path = dir + "/" + dw::Preferences::kFileName;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        Check(f != nullptr);
        Check(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
        Check(std::fclose(f) == 0);
    }
    std::map<std::string, int, std::less<>> expected;
    const bool valid = dw::Preferences::Parse(bytes, expected);

    const dw::DataFolder folder(dir);
    dw::Preferences prefs;
    prefs.Load(folder);
    Check(!prefs.IsWriteBlocked());
    const std::string copy = path + ".damaged-1";
    if (valid) {
        // Loaded exactly, nothing moved aside.
        Check(access(copy.c_str(), F_OK) != 0);
        for (const auto& [k, v] : expected) Check(prefs.HasKey(k) && prefs.GetInt(k) == v);
    } else {
        // The damaged file is kept whole and the run starts from defaults.
        Check(ReadFile(copy) == bytes);
        Check(access(path.c_str(), F_OK) != 0);
        for (const auto& [k, v] : expected) Check(!prefs.HasKey(k));
        expected.clear();
    }
    const int marker = static_cast<int>(size) - 7;
    Check(prefs.SetInt("fuzzMarker", marker));
    expected["fuzzMarker"] = marker;

    dw::Preferences again;
    again.Load(folder);
    Check(access((path + ".damaged-2").c_str(), F_OK) != 0);  // what was written reads back clean
    for (const auto& [k, v] : expected) Check(again.HasKey(k) && again.GetInt(k) == v);
    if (!valid) Check(ReadFile(copy) == bytes);
    return 0;
}
