#pragma once
// The player's flashlight: a spot light on his camera, drawn and put away with "Flashlight"
// (L) once he has it, or by the weapons manager as the weapon of an equip slot. Its battery
// (currentHealth) runs down while the light is on; below a quarter the light dims and wavers,
// and empty it gives no light until recharged. The day cycle carries the battery across days.
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/kit/HeldWeapon.h"
#include "game/kit/HudMeterSource.h"

struct Flashlight_Animations {
    bool state_Walk = false, state_Run = false, state_Idle = true, state_Draw = false, state_Undraw = false;
    eng::Ref<eng::ClipPlayer> AnimationsSource;   // on the arms; their object is shown and hidden
    std::string anim_Walk = "Walk", anim_Run = "Run", anim_Idle = "Idle", anim_Draw = "Draw", anim_Undraw = "Undraw";
    static void BindRecord(eng::RecordBuilder<Flashlight_Animations>& r);
};

struct Flashlight_SFX {
    eng::AudioClipRef sfx_Draw, sfx_Undraw, sfx_Recharge;
    float sfx_Volume = 1;
    eng::Ref<eng::AudioSource> sfx_audioSource;
    static void BindRecord(eng::RecordBuilder<Flashlight_SFX>& r);
};

class NVX_Flashlight : public eng::Behaviour, public HeldWeapon, public HudMeterSource {
    ENG_CLASS(NVX_Flashlight, eng::Behaviour)
public:
    bool hasFlashlight = false;        // picked up; only then does "Flashlight" work
    bool usingFlashlight = false;      // drawn or being drawn
    float currentHealth = 100;         // battery, 0..maxHealth
    float maxHealth = 100;
    float decreaseSpeed = 0.4f;        // battery per second of light
    float UndrawLenght = 0.5f;         // seconds
    float DrawLenght = 0.6f;
    bool useFlickering = false;
    eng::Ref<eng::Light> FlashLight;               // the spot light; the first one below when empty
    eng::Ref<eng::Behaviour> flickerBehaviour;     // on the light's object, run while lit with useFlickering
    float lightIntensity = 0;                      // full-battery intensity; the light's own when 0
    bool lightOn = false;
    Flashlight_Animations Animations;
    Flashlight_SFX Sounds;

    static constexpr float kDrawLead = 0.35f;      // the light comes on this long before the draw ends
    static constexpr float kLightOffDelay = 1;     // after a put-away starts

    void DrawFlashlight();
    void PutdownFlashlight();
    void SwitchFlashlight();           // what "Flashlight" does: draw or put away
    void Recharge();                   // a fresh battery
    bool switching() const { return switching_; }

    // The clips of its arms; the weapons manager waits on the put-away one.
    float DrawClipLength() const override;
    float UndrawClipLength() const override;
    void PutAway() override { PutdownFlashlight(); }
    float HudMeterValue() const override { return currentHealth; }   // the battery bar

    void Awake() override;
    void Update() override;

private:
    eng::Sequence DrawRoutine();
    eng::Sequence PutdownRoutine();
    void SetLight(bool on);
    void ShowArms(bool on);
    void PlayClip(const std::string& name);
    void PlaySound(const eng::AudioClipRef& clip);
    void UpdateIntensity();
    void UpdateLocomotion();
    eng::SequenceHandle drawSeq_, putdownSeq_;
    bool switching_ = false;
    uint32_t noise_ = 0x2545f491u;
};
