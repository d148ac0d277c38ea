#pragma once
// Names the kind of a usable object in the player's hands (firearm, shotgun, melee weapon,
// flashlight) for the weapons manager, and measures how long drawing it takes.
#include "engine/scene/Behaviour.h"

enum class usableItemType : int { None = 0, Firegun = 1, Shotgun = 2, Melee = 3, Flashlight = 4 };

class NVX_UsableItemId : public eng::Behaviour {
    ENG_CLASS(NVX_UsableItemId, eng::Behaviour)
public:
    bool itemActive = false;   // written by the weapons while the item is in use
    bool reloading = false;    // written by the firearms while they reload
    float drawTime = 0;        // seconds of the draw animation; measured before the first frame
    usableItemType itemType = usableItemType::None;

    void Start() override;
};
