#pragma once
// Keeps an inventory item pointing at its weapon object by name: the player and the weapons
// under him are created anew every day, so a weapon target that went with the old player is
// looked up again on the new day's "GetPlayer" (and as it is enabled or starts), never searched
// for a frame.
#include <string>

#include "engine/scene/Behaviour.h"

class NVX_InventoryItem;

class WeaponTargetAssign : public eng::Behaviour {
    ENG_CLASS(WeaponTargetAssign, eng::Behaviour)
public:
    std::string Name;
    eng::Ref<NVX_InventoryItem> Item;

    void OnEnable() override;
    void Start() override;
    void GetPlayer();
};
