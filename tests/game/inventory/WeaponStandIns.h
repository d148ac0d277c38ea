#pragma once
// Stand-ins for the weapon behaviours, under the class and field names the inventory and the
// ray reach them by (reflection, not headers). Remove each one when the real class is built: two
// classes under one name would share one registry entry.
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace standin {

struct FireWeapon_Animations {
    eng::Ref<eng::ClipPlayer> weaponAnim;
    std::string anim_Draw = "Draw";
    static void BindRecord(eng::RecordBuilder<FireWeapon_Animations>& r);
};

class NVX_FireWeapon : public eng::Behaviour {
    ENG_CLASS(NVX_FireWeapon, eng::Behaviour)
public:
    int magazines = 5;
    int bulletsLeft = 12;
    FireWeapon_Animations Animations;
};

struct Shotgun_Animations {
    eng::Ref<eng::ClipPlayer> shotgunAnims;
    std::string anim_Draw = "Draw";
    static void BindRecord(eng::RecordBuilder<Shotgun_Animations>& r);
};

class NVX_PumpShotgun : public eng::Behaviour {
    ENG_CLASS(NVX_PumpShotgun, eng::Behaviour)
public:
    int currentAmmo = 6;
    int ammoLeft = 0;
    Shotgun_Animations Animations;
    void AddBullets(int n) { ammoLeft += n; }
};

class NVX_WeaponsManager : public eng::Behaviour {
    ENG_CLASS(NVX_WeaponsManager, eng::Behaviour)
public:
    bool usingGun = false;
    bool usingItem = false;
    bool aiming = false;
    int activeItemSlot = 0;
};

class TiltWeapon : public eng::Behaviour {
    ENG_CLASS(TiltWeapon, eng::Behaviour)
};

// Props of the room the ray sends messages to.
class NVX_ClockBomb : public eng::Behaviour {
    ENG_CLASS(NVX_ClockBomb, eng::Behaviour)
public:
    bool activated = false;
    int armed = 0;
    void attiva() { ++armed; }
};

class NVX_PlayableAudio : public eng::Behaviour {
    ENG_CLASS(NVX_PlayableAudio, eng::Behaviour)
public:
    bool isPlaying = false;
    int played = 0;
    void PlaySound() { ++played; }
};

}  // namespace standin
