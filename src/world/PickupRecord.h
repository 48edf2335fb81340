// The run report's count of pickups collected in the match, per kind.
#pragma once

namespace dw {

class CoinScript;

// Kept across scene loads, so a report written on the results screen still counts the match. The
// field "pickups" appears once a match has started (the hero's set-up calls Enter).
class PickupRecord {
public:
    static void Enter();  // a new match: every count back to 0
    static void Collected(const CoinScript& pickup);
    // Collected so far of the kind named as in the report ("coin", "xlr8", ...); 0 for other names.
    static int Count(const char* kind);
};

}  // namespace dw
