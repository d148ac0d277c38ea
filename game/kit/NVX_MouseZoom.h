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

    void GetPlayer();             // re-binds the main camera of the new day's player
    void Start() override;
    void Update() override;

private:
    bool GunBlocksZoom();
    // The weapons manager, bound on a new day (GetPlayer) and looked for again when it goes;
    // while there is none, twice a second: never a search of the scene in every frame.
    eng::Ref<NVX_WeaponsManager> weapons_;
    float sinceLook_ = 1e9f;
};
