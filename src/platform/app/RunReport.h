// The JSON object a run writes with --report: run figures plus fields that subsystems contribute.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dw {

class RunReport {
public:
    // Adds a field; `jsonValue` must already be valid JSON (a number, a quoted string, an object).
    void Set(const std::string& key, std::string jsonValue);
    void SetNumber(const std::string& key, double value);
    void SetString(const std::string& key, const std::string& value);
    std::string ToJson() const;
    // Replaces the file atomically; false with the reason in whyNot (when given) on failure.
    bool WriteFile(const std::string& path, std::string* whyNot = nullptr) const;

    static std::string Quote(const std::string& s);

    // Subsystems register a contributor once; each runs when the report is written.
    using Contributor = std::function<void(RunReport&)>;
    static void AddContributor(Contributor c);
    static void RunContributors(RunReport& report);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace dw
