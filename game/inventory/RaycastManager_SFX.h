/*
 * Groups the clips, volumes and audio source for the ray's sounds as plain data and binds them by
 * name for reflection; it plays nothing itself.
 */
#pragma once
// The interaction ray's sounds.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

struct RaycastManager_SFX {
    std::vector<eng::AudioClipRef> sfx_itemPickup, sfx_paperInteract, sfx_examinationReveal;
    eng::AudioClipRef sfx_inventoryFull;
    // Only the pickup and reveal sounds have a volume of their own here.
    float sfx_itemPickupVolume = 1;
    float sfx_examinationRevealVolume = 1;
    eng::Ref<eng::AudioSource> sfx_audioSource;

    // A new field needs an entry here as well, since the binding lists each field by hand.
    static void BindRecord(eng::RecordBuilder<RaycastManager_SFX>& r) {
        r.field("sfx_itemPickup", &RaycastManager_SFX::sfx_itemPickup)
            .field("sfx_paperInteract", &RaycastManager_SFX::sfx_paperInteract)
            .field("sfx_examinationReveal", &RaycastManager_SFX::sfx_examinationReveal)
            .field("sfx_inventoryFull", &RaycastManager_SFX::sfx_inventoryFull)
            .field("sfx_itemPickupVolume", &RaycastManager_SFX::sfx_itemPickupVolume)
            .field("sfx_examinationRevealVolume", &RaycastManager_SFX::sfx_examinationRevealVolume)
            .field("sfx_audioSource", &RaycastManager_SFX::sfx_audioSource);
    }
};
