// Makes sure the launch has its one progress record before a scene that reads it starts.
#pragma once

namespace dw {

class InGameProgress;
class World;

class ProgressRecord {
public:
    // The record of this launch: the one already kept across loads (or in the active scene), else
    // a new one built into the scene being built, which moves itself to the persistent set when the
    // scene wakes. Call it once from each builder of a scene that reads the record.
    static InGameProgress* Ensure(World& world);
};

}  // namespace dw
