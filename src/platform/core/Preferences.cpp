// One "key=value" line per preference under a header line; parsed strictly so damage is noticed.
#include "platform/core/Preferences.h"

#include <charconv>

#include "platform/core/Log.h"

namespace dw {

namespace {
constexpr std::string_view kHeader = "# deadwave preferences v1";
}

bool Preferences::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > 100) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool Preferences::Parse(std::string_view text, std::map<std::string, int, std::less<>>& out) {
    out.clear();
    bool first = true;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            if (line != kHeader) return false;
            first = false;
            continue;
        }
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string_view key = line.substr(0, eq);
        const std::string_view num = line.substr(eq + 1);
        if (!IsValidKey(key) || num.empty()) return false;
        int value = 0;
        const auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
        if (ec != std::errc() || end != num.data() + num.size()) return false;
        out[std::string(key)] = value;
    }
    return !first;
}

std::string Preferences::Serialize() const {
    std::string s(kHeader);
    s += '\n';
    for (const auto& [k, v] : values_) {
        s += k;
        s += '=';
        s += std::to_string(v);
        s += '\n';
    }
    return s;
}

void Preferences::Load(const DataFolder& folder) {
    folder_ = &folder;
    values_.clear();
    std::vector<uint8_t> bytes;
    if (!folder.ReadAll(kFileName, bytes)) return;  // first launch
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!Parse(text, values_)) {
        values_.clear();
        const std::string copy = folder.KeepDamagedCopy(kFileName);
        Log::Warn("preferences file %s is damaged; using defaults (damaged copy kept as %s)",
                  folder.PathOf(kFileName).c_str(), copy.empty() ? "<none>" : copy.c_str());
    }
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool Preferences::SetInt(std::string_view key, int value) {
    if (!IsValidKey(key)) {
        Log::Warn("refused preference key '%.*s'", static_cast<int>(key.size()), key.data());
        return false;
    }
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return true;
    values_[std::string(key)] = value;
    return Save();
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Save();
}

bool Preferences::Save() const {
    if (!folder_) return true;  // in-memory only (tests without a data folder)
    const std::string text = Serialize();
    return folder_->WriteAtomic(kFileName, text.data(), text.size());
}

}  // namespace dw
