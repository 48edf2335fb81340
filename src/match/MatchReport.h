// The match's contribution to the run report, read from the running scene's GameLogic and pools.
#pragma once

namespace dw {

class MatchReport {
public:
    // Adds the contributor once per process; a report written with no match running gets no fields.
    static void Register();
};

}  // namespace dw
