#pragma once
// Marks a scene object the interaction ray can act on: what the ray does with it, the name it
// shows, and how it lights up while the ray rests on it.
#include <string>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_RaycastManager;

enum class interactType : int {
    Key = 0,
    Flashlight = 1,
    FlashlightBattery = 2,
    DigitalCamera = 3,
    ReadablePaper = 4,
    ExaminableOnly = 5,
    AudioPlayer = 6,
    Lamp = 7,
    Door = 8,
    SecurityMonitor = 9,
    WeaponAmmo = 10,
    Weapon = 11,
    Consumable = 12,
    Backpack = 13,
    ClockBomb = 14,
    NormalBomb = 15,
    Clock = 16,
    KeypadButton = 17,
    PowerGenerator = 18,
    PowerControl = 19,
    Dropable = 20,
    Interact = 21,
    Lever = 22,
};

enum class highlightingType : int { None = 0, Material = 1, Light = 2 };

// The name of a value as the ray reports it in raycastedObjectType ("" for an unknown value).
const char* InteractTypeName(interactType t);

class NVX_InteractObject : public eng::Behaviour {
    ENG_CLASS(NVX_InteractObject, eng::Behaviour)
public:
    interactType interactableType = interactType::ExaminableOnly;
    std::string ItemName;                 // for a Clock: a text with "%1$s" where the time goes
    highlightingType highlightType = highlightingType::None;
    eng::Ref<eng::MeshRenderer> objectMesh;
    eng::MaterialRef normalMaterial, highlightedMaterial;
    eng::Ref<eng::Light> highlightingLight;
    bool raycasted = false;               // the ray rests on this object
    eng::Ref<NVX_RaycastManager> raycastManager;
    float ReEnableDuration = 0;           // 0: a picked item is destroyed; above: shown again after this long

    void GetPlayer();

    void Start() override;
    // After the ray has looked this frame, so the highlight never lags behind it.
    void LateUpdate() override;
};
