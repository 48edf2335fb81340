// Run-report fields of the progress record and the results screen: "match" and "results".
#pragma once

namespace dw {

class ResultsReport {
public:
    // Adds the contributor once per process. "match" holds the record's last match whenever a
    // record exists; "results" holds what the results screen shows once it has counted up.
    static void Register();
};

}  // namespace dw
