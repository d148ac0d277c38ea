#pragma once
// A lamp on a wall switch. A lamp that needs power lights only while its power control has
// power; the interaction ray refuses to switch it without.
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/kit/NVX_PowerControl.h"

class NVX_SwitchableLamp : public eng::Behaviour {
    ENG_CLASS(NVX_SwitchableLamp, eng::Behaviour)
public:
    bool isOn = false;
    bool needPower = false;
    bool hasPower = false;                     // follows powerControl when one is set
    eng::Ref<NVX_PowerControl> powerControl;
    eng::RefList<eng::Light> lamps;
    eng::AudioClipRef switchSound;
    eng::Ref<eng::AudioSource> aSource;        // its own audio source

    void SwitchOn();
    void SwitchOff();

    void Awake() override;
    void Update() override;

private:
    void Apply();
    void Click();
};
