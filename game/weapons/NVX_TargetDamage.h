#pragma once
// On the hit collider of a shooting target (tagged "Target"): a shot's "ApplyDamage" knocks the
// target down.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/NVX_ShootingTarget.h"

class NVX_TargetDamage : public eng::Behaviour {
    ENG_CLASS(NVX_TargetDamage, eng::Behaviour)
public:
    eng::Ref<NVX_ShootingTarget> mainDamageReceiver;

    void ApplyDamage() {
        if (NVX_ShootingTarget* t = mainDamageReceiver.get()) t->TakeDown();
    }
};
