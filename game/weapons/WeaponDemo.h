#pragma once
// Plays a few seconds of the weapons by itself, for pictures and demonstrations: it turns the
// player to a bearing, presses the key of an equip slot, and pulls the trigger at the times it
// is given, as a player would (through the input layer's scripted input). The player, his view
// and the clown are bound at the start and on each new day's "GetPlayer", never searched for a
// frame.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_MouseLook;

class WeaponDemo : public eng::Behaviour {
    ENG_CLASS(WeaponDemo, eng::Behaviour)
public:
    int slot = 1;                  // equip slot drawn
    float drawAt = 0.5f;           // seconds after the start
    float yaw = 0;                 // the player's bearing, degrees
    float pitch = 0;               // the view's pitch, degrees (down is positive)
    std::vector<float> fireAt;     // trigger pulls, seconds after the start
    float turnAt = -1;             // then turns to turnYaw and turnPitch (never when negative)
    float turnYaw = 0, turnPitch = 0;
    eng::Vec3 turnPosition{0};     // and steps there, unless it is left at zero
    bool blindClown = true;        // the clown's sight off, so it stays where it is put
    eng::Vec3 clownAt{0, 0.5f, 12};

    void Start() override;
    void Update() override;
    void GetPlayer();

private:
    eng::Ref<eng::GameObject> player_, clown_;
    eng::Ref<NVX_MouseLook> look_;
    float start_ = 0;
    bool drawn_ = false, released_ = false, placed_ = false;
    size_t nextShot_ = 0;
};
