// The placed enemies' contribution to the run report: dogs and drones killed in the running map.
#pragma once

namespace dw {

class PlacedEnemyReport {
public:
    // Adds the contributor once per process; a map without dogs and drones reports 0 for both, a
    // scene that is not a map nothing.
    static void Register();
};

}  // namespace dw
