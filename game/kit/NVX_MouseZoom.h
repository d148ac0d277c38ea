#pragma once
// Zooming the view: the main camera's field of view eases toward `zoom` while isZoomed and back
// toward `normal` otherwise. The player zooms by holding "WeaponAim" (the right mouse button)
// while canZoom is set and no gun in hand is aiming; a weapon that aims takes the zoom over
// with WeaponAimIn and hands it back with WeaponAimOut.
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

class NVX_WeaponsManager;

class NVX_MouseZoom : public eng::Behaviour {
    ENG_CLASS(NVX_MouseZoom, eng::Behaviour)
public:
    bool isZoomed = false;
    bool canZoom = true;
    float normal = 60;            // degrees
    float zoom = 35;
    float smooth = 8;             // share of the remaining change made per second
    eng::Ref<eng::Camera> cam;    // the main camera when left empty

    void WeaponAimIn() {
        isZoomed = true;
        canZoom = false;
    }
    void WeaponAimOut() {
        isZoomed = false;
        canZoom = true;
    }

    void GetPlayer();             // re-binds the main camera and weapons of the new day's player
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void BindWeapons();
    bool GunBlocksZoom();
    // The weapons manager, bound at the start, when enabled again and on each new day; one that
    // goes is looked for once more. While there is none, the zoom waits for the next day.
    eng::Ref<NVX_WeaponsManager> weapons_;
    bool started_ = false;
};
