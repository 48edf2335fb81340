// libFuzzer target for the preferences file reader: any bytes parse or are refused, never crash,
// and whatever parses survives a write and a re-read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, int, std::less<>> values;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!dw::Preferences::Parse(text, values)) return 0;
    dw::Preferences prefs;
    for (const auto& [k, v] : values) prefs.SetInt(k, v);
    std::map<std::string, int, std::less<>> again;
    if (!dw::Preferences::Parse(prefs.Serialize(), again) || again != values) std::abort();
    return 0;
}
