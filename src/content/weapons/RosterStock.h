// Fills the roster's designer slots: the 24 hero templates, the 17 weapon templates and the four
// animation sets of the weapon types.
#pragma once

namespace dw {

class GameObject;
class PlayerMaker;
class World;

class RosterStock {
public:
    static void Fill(PlayerMaker& maker);
    // The root object named "PlayerMaker" with a stocked roster, kept across scene loads.
    static PlayerMaker* Make(World& w);
};

}  // namespace dw
