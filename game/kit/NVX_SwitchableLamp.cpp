/*
 * Keeps a set of lights in step with a wall switch and, where needed, with the power. The switch
 * methods change isOn, Update copies the power state each frame, and Apply works out the result
 * from both.
 */
#include "game/kit/NVX_SwitchableLamp.h"

using namespace eng;

void NVX_SwitchableLamp::Awake() {
    if (!aSource) aSource = GetComponent<AudioSource>();
    Apply();
}

void NVX_SwitchableLamp::Click() {
    if (AudioSource* a = aSource.get(); a && switchSound) a->PlayOneShot(switchSound);
}

void NVX_SwitchableLamp::SwitchOn() {
    isOn = true;
    Click();
    Apply();
}

void NVX_SwitchableLamp::SwitchOff() {
    isOn = false;
    Click();
    Apply();
}

void NVX_SwitchableLamp::Update() {
    // Without a power control, hasPower keeps the value it was given.
    if (NVX_PowerControl* p = powerControl.get()) hasPower = p->isPowered;
    Apply();
}

void NVX_SwitchableLamp::Apply() {
    const bool lit = isOn && (!needPower || hasPower);
    // Writes only to lights that differ, since Update calls this every frame.
    for (auto& l : lamps)
        if (Light* light = l.get(); light && light->enabled() != lit) light->SetEnabled(lit);
}

ENG_REGISTER(NVX_SwitchableLamp)
void NVX_SwitchableLamp::Bind(ClassBuilder<NVX_SwitchableLamp>& c) {
    c.field("isOn", &NVX_SwitchableLamp::isOn)
        .field("needPower", &NVX_SwitchableLamp::needPower)
        .field("hasPower", &NVX_SwitchableLamp::hasPower)
        .field("powerControl", &NVX_SwitchableLamp::powerControl)
        .field("lamps", &NVX_SwitchableLamp::lamps)
        .field("switchSound", &NVX_SwitchableLamp::switchSound)
        .field("aSource", &NVX_SwitchableLamp::aSource)
        .op("SwitchOn", &NVX_SwitchableLamp::SwitchOn)
        .op("SwitchOff", &NVX_SwitchableLamp::SwitchOff);
}
