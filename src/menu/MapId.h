// One map button: its number, price, target scene, ownership and lock image.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class GameObject;

class MapId : public Behaviour {
public:
    int id = 0;  // the map with id 2 is unlocked by an endless record
    int price = 0;
    int sceneToLoad = 0;  // build index of the map scene
    bool bought = false;
    GameObject* tala = nullptr;  // the lock image over the button (a child)

    static constexpr int kEndlessRewardMap = 2;

    void OnFirstFrame() override;
    void RemoveLock();
};

}  // namespace dw
