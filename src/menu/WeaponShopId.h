// One gun on display in the weapon shop: price, texts, ownership, selection, lock, camera depth.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace dw {

class SpriteRenderer;

class WeaponShopId : public Behaviour {
public:
    float camZoom = 0.0f;       // world z the camera moves to while this gun is in focus
    Vec3 selcetedPos{0, 0, 0};  // marker offset from the gun when selected
    int id = 0;                 // weapon id; equals the position in the shop's list
    int price = 0;
    std::string name;
    std::string description;
    bool bought = false;
    bool selected = false;
    SpriteRenderer* locker = nullptr;  // the lock sprite among the gun's children

    void OnFirstFrame() override;
    void DisableLock();
    void SetSelected() { DisableLock(); }
};

}  // namespace dw
