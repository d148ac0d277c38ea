#pragma once
// Settings for dragging a door by hand with the interaction ray, and the locked-door sounds.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"

struct DoorGrabClass {
    float DoorPickupRange = 2;   // kept for content; not read
    float DoorThrow = 10;        // kept for content; not read
    float DoorDistance = 2;      // hold distance in front of the camera
    float DoorMaxGrab = 3;       // release distance
    std::vector<eng::AudioClipRef> Locked;

    static void BindRecord(eng::RecordBuilder<DoorGrabClass>& r) {
        r.field("DoorPickupRange", &DoorGrabClass::DoorPickupRange)
            .field("DoorThrow", &DoorGrabClass::DoorThrow)
            .field("DoorDistance", &DoorGrabClass::DoorDistance)
            .field("DoorMaxGrab", &DoorGrabClass::DoorMaxGrab)
            .field("Locked", &DoorGrabClass::Locked);
    }
};
