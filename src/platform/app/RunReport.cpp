// Minimal JSON emission for the run report; fields keep their insertion order; written atomically.
#include "platform/app/RunReport.h"

#include <cmath>
#include <cstdio>

#include "platform/core/DataFolder.h"

namespace dw {

namespace {
// Built on first use, so contributors can register from static initialisers in any order.
std::vector<RunReport::Contributor>& Contributors() {
    static std::vector<RunReport::Contributor> list;
    return list;
}
}  // namespace

// A known key keeps its place and gets the new value, so no key appears twice in the object.
void RunReport::Set(const std::string& key, std::string jsonValue) {
    for (auto& f : fields_) {
        if (f.first == key) {
            f.second = std::move(jsonValue);
            return;
        }
    }
    fields_.emplace_back(key, std::move(jsonValue));
}

void RunReport::SetNumber(const std::string& key, double value) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(value)) {
        Set(key, "null");
        return;
    }
    char buf[64];
    // Keeps six significant digits: 1234567 is written as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", value);
    Set(key, buf);
}

void RunReport::SetString(const std::string& key, const std::string& value) {
    Set(key, Quote(value));
}

std::string RunReport::Quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string RunReport::ToJson() const {
    std::string out = "{";
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i) out += ", ";
        // Only the key is quoted, as the stored value is already JSON; quoting it again would turn
        // numbers into strings.
        out += Quote(fields_[i].first) + ": " + fields_[i].second;
    }
    return out + "}\n";
}

bool RunReport::WriteFile(const std::string& path, std::string* whyNot) const {
    const std::string json = ToJson();
    std::string why;
    const bool ok = DataFolder::WriteAtomicAt(path, json.data(), json.size(), why);
    if (!ok && whyNot) *whyNot = why;
    return ok;
}

void RunReport::AddContributor(Contributor c) {
    Contributors().push_back(std::move(c));
}

void RunReport::RunContributors(RunReport& report) {
    // Runs in order of registration. A contributor must not call AddContributor, since growing the
    // list would invalidate this loop.
    for (auto& c : Contributors()) c(report);
}

}  // namespace dw
