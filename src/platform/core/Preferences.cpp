// One "key=value" line per preference between a header line and an end line; parsed strictly so
// damage, including a file cut at a line end, is noticed.
#include "platform/core/Preferences.h"

#include <charconv>

#include "platform/core/Log.h"

namespace dw {

namespace {
// Files written before the end line existed carry the v1 header and still load.
constexpr std::string_view kHeaderV1 = "# deadwave preferences v1";
constexpr std::string_view kHeader = "# deadwave preferences v2";
// This can never be mistaken for a preference: it has no '=', and IsValidKey refuses both '#' and
// the space.
constexpr std::string_view kEnd = "# end";
}  // namespace

// Because a key cannot hold '=' or a line break, every line Serialize writes splits back into the
// same key and value.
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
    // A refused text leaves no half-read values behind.
    if (ParseInto(text, out)) return true;
    // ParseInto stores values as it goes, so a bad line late in the text would otherwise leave the
    // earlier ones in place.
    out.clear();
    return false;
}

bool Preferences::ParseInto(std::string_view text, std::map<std::string, int, std::less<>>& out) {
    out.clear();
    bool first = true, needsEnd = false, ended = false;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        // Without a newline, nl is npos and substr takes the rest of the text, so the last line
        // needs no line break.
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Accepts files saved with CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            if (line == kHeader) {
                needsEnd = true;
            } else if (line != kHeaderV1) {
                return false;
            }
            first = false;
            continue;
        }
        if (line.empty()) continue;
        if (ended) return false;  // nothing may follow the end line
        if (needsEnd && line == kEnd) {
            ended = true;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string_view key = line.substr(0, eq);
        const std::string_view num = line.substr(eq + 1);
        if (!IsValidKey(key) || num.empty()) return false;
        int value = 0;
        const auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
        // The whole text after '=' must be one int: "12x", "+5" and " 5" are refused, as is a
        // number too large for int.
        if (ec != std::errc() || end != num.data() + num.size()) return false;
        // If a key appears twice, the later line wins.
        out[std::string(key)] = value;
    }
    // Empty text fails because no header was seen, and a v2 text fails unless its end line was
    // reached.
    return !first && (!needsEnd || ended);
}

// The map is sorted by key, so equal preferences always give identical text.
std::string Preferences::Serialize() const {
    std::string s(kHeader);
    s += '\n';
    for (const auto& [k, v] : values_) {
        s += k;
        s += '=';
        s += std::to_string(v);
        s += '\n';
    }
    s += kEnd;
    s += '\n';
    return s;
}

// Only the address of the folder is kept, so it must outlive this object or the next Load. All
// state is reset before reading, so the early returns below leave an empty store.
void Preferences::Load(const DataFolder& folder) {
    folder_ = &folder;
    values_.clear();
    writeBlocked_ = false;
    blockLogged_ = false;
    dirty_ = false;
    const std::string path = folder.PathOf(kFileName);
    std::vector<uint8_t> bytes;
    const ReadResult read = folder.ReadChecked(kFileName, kMaxFileBytes, bytes);
    std::string damage = read.reason;
    switch (read.status) {
        case ReadStatus::Missing:
            return;  // first launch
        case ReadStatus::Failed:
            writeBlocked_ = true;
            Log::Error("cannot read the preferences file %s: %s; using defaults and not writing it this run",
                       path.c_str(), read.reason.c_str());
            return;
        case ReadStatus::Ok: {
            const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            // A text that fails to parse falls out of the switch and is moved aside like a file
            // the folder reports as damaged.
            if (Parse(text, values_)) return;
            values_.clear();
            damage = "its content is damaged or cut short";
            break;
        }
        case ReadStatus::Damaged:
            break;
    }
    // Once the damaged file has been renamed, writing stays allowed and the next save creates a
    // fresh file.
    const std::string kept = folder.MoveDamagedAside(kFileName);
    if (kept.empty()) {
        // It could not be renamed aside: keep it untouched rather than write over it.
        writeBlocked_ = true;
        Log::Warn(
            "preferences file %s is damaged (%s); using defaults, and it is not written this run "
            "because it could not be moved aside",
            path.c_str(), damage.c_str());
    } else {
        Log::Warn("preferences file %s is damaged (%s); using defaults, the damaged file was moved to %s",
                  path.c_str(), damage.c_str(), kept.c_str());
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
    // Setting the value already held costs no file write.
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

// Writes the whole map each time, so a value whose write failed goes out with the next save that
// succeeds.
bool Preferences::Save() {
    if (batchDepth_ > 0) {
        dirty_ = true;
        // Inside a batch nothing is written yet, so this result only tells whether writes are
        // blocked. A failed write shows up in the result of Commit.
        return !writeBlocked_;
    }
    dirty_ = false;
    if (!folder_) return true;  // in-memory only (tests without a data folder)
    if (writeBlocked_) {
        // Logged once per Load, not on each refused save.
        if (!blockLogged_)
            Log::Warn("preferences are kept in memory only this run: the file could not be read");
        blockLogged_ = true;
        return false;
    }
    const std::string text = Serialize();
    return folder_->WriteAtomic(kFileName, text.data(), text.size());
}

// With two nested batches the depth goes 2, 1, 0, and only the step to 0 writes. An inner batch,
// or one without changes, returns true.
bool Preferences::EndBatch() {
    if (batchDepth_ > 0) --batchDepth_;
    if (batchDepth_ > 0 || !dirty_) return true;
    return Save();
}

// Holds a reference, so the batch must end before the preferences are destroyed.
Preferences::Batch::Batch(Preferences& prefs) : prefs_(prefs) {
    ++prefs_.batchDepth_;
}

Preferences::Batch::~Batch() {
    // The write result is lost here; callers that need it use Commit.
    if (open_) prefs_.EndBatch();
}

bool Preferences::Batch::Commit() {
    if (!open_) return true;
    // Cleared first so the destructor does not lower the depth a second time, which would end an
    // enclosing batch early.
    open_ = false;
    return prefs_.EndBatch();
}

}  // namespace dw
