/*
 * Refills stamina each frame up to maxStamina, except while busy, when the value is left
 * untouched. At recoverySpeed 10, a frame of 0.02 seconds adds 0.2 points.
 */
#include "game/kit/NVX_Stamina.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

void NVX_Stamina::Update() {
    if (busy) return;
    stamina = std::clamp(stamina + eng::Time::deltaTime * recoverySpeed, 0.0f, maxStamina);
}

ENG_REGISTER(NVX_Stamina)
void NVX_Stamina::Bind(eng::ClassBuilder<NVX_Stamina>& c) {
    c.field("stamina", &NVX_Stamina::stamina)
        .field("maxStamina", &NVX_Stamina::maxStamina)
        .field("recoverySpeed", &NVX_Stamina::recoverySpeed)
        .field("busy", &NVX_Stamina::busy)
        .op("SetBusy", &NVX_Stamina::SetBusy);
}
