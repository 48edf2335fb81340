// The looks of the menus' two bursts: the coins of a bought hero and the sparks of a gun's lock.
#pragma once

namespace dw {

class ParticleSystem;

class MenuBursts {
public:
    // Gold coins and glints thrown up and falling back, once per Play.
    static void BagBurst(ParticleSystem& p);
    // Bright streaking sparks and a few steel flakes where the lock was, once per Play.
    static void LockBurst(ParticleSystem& p);
};

}  // namespace dw
