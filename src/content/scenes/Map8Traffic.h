// The Highway's road traffic: three reused cars tagged "Car" on the slip road, sent by the road's
// system at random intervals and switched off at the road's end beyond the east bridge.
#pragma once

namespace dw {

class CarSystem;
class World;

class Map8Traffic {
public:
    static constexpr int kCars = 3;
    // Heading of an entering car: its forward axis points west, so driving backwards it goes east.
    static constexpr int kTurn = -90;

    // The road's end (a trigger volume carrying the road system), its start and its cars, all
    // inactive until the system sends them. Returns the road system.
    static CarSystem* Build(World& world);
};

}  // namespace dw
