// The atmosphere's contribution to the run report: time of day, rain, snow and lightning flashes.
#pragma once

namespace dw {

class AtmosphereReport {
public:
    // Adds the contributor once per process; a report written with no match running gets no field.
    static void Register();
};

}  // namespace dw
