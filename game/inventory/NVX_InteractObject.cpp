/*
 * Shows whether the interaction ray rests on an object by swapping a material or switching a
 * light. The ray manager is found at start and kept by handle. Each frame LateUpdate first drops a
 * raycasted flag that the manager no longer bears out, then applies the look that fits the flag.
 * It only clears the flag; raising it is left to code outside this class. The rest gives the
 * interaction types their names, for lookup and for binding.
 */
#include "game/inventory/NVX_InteractObject.h"

#include "engine/scene/Engine.h"
#include "game/inventory/NVX_RaycastManager.h"

using namespace eng;

namespace {
// Indexed by the enum's numeric value, so the order must follow interactType exactly: entry 8 is
// "Door" because Door is 8. An entry put in the middle would shift the names of those after it.
constexpr const char* kTypeNames[] = {
    "Key",      "Flashlight", "FlashlightBattery", "DigitalCamera", "ReadablePaper", "ExaminableOnly",
    "AudioPlayer", "Lamp",    "Door",              "SecurityMonitor", "WeaponAmmo", "Weapon",
    "Consumable", "Backpack", "ClockBomb",         "NormalBomb",    "Clock",         "KeypadButton",
    "PowerGenerator", "PowerControl", "Dropable",  "Interact",      "Lever"};
}

const char* InteractTypeName(interactType t) {
    int i = int(t);
    // The enum can hold a number outside its list, such as 23 or -1; the range test keeps these
    // from reading past the table.
    return i >= 0 && i < int(std::size(kTypeNames)) ? kTypeNames[i] : "";
}

void NVX_InteractObject::Start() { GetPlayer(); }

// The ray lives on the player's camera, so a new day's player brings a new one.
void NVX_InteractObject::GetPlayer() {
    // Searches only while the handle is empty, so calling it again with a live manager changes
    // nothing.
    if (!raycastManager) raycastManager = FindObjectOfType<NVX_RaycastManager>();
}

void NVX_InteractObject::LateUpdate() {
    // With the ray gone (its player died) nothing rests on the object any more.
    NVX_RaycastManager* rm = raycastManager.get();
    // Compares identity with the manager's current target, so once the ray moves to another object
    // the flag falls here without any message from it.
    if (!rm || rm->raycastedObject.get() != this) raycasted = false;
    switch (highlightType) {
        case highlightingType::Material:
            if (MeshRenderer* mesh = objectMesh.get()) {
                const MaterialRef& m = raycasted ? highlightedMaterial : normalMaterial;
                // Leaves the switch, so a missing material keeps what the mesh shows now instead
                // of blanking it.
                if (!m) break;
                // Only the first material slot takes part in the highlight; further slots keep
                // theirs. The comparison in the next branch avoids writing the same material every
                // frame.
                if (mesh->materials.empty()) mesh->materials.push_back(m);
                else if (mesh->materials[0].get() != m.get()) mesh->materials[0] = m;
            }
            break;
        case highlightingType::Light:
            // Written every frame, so a change made to this light elsewhere lasts only until the
            // next LateUpdate.
            if (Light* l = highlightingLight.get()) l->SetEnabled(raycasted);
            break;
        case highlightingType::None: break;
    }
}

ENG_REGISTER(NVX_InteractObject)
void NVX_InteractObject::Bind(ClassBuilder<NVX_InteractObject>& c) {
    // The same names as in kTypeNames, paired by value here, so order does not matter. A new type
    // needs an entry in the enum, in that table and in this list.
    std::initializer_list<std::pair<const char*, interactType>> types = {
        {"Key", interactType::Key},
        {"Flashlight", interactType::Flashlight},
        {"FlashlightBattery", interactType::FlashlightBattery},
        {"DigitalCamera", interactType::DigitalCamera},
        {"ReadablePaper", interactType::ReadablePaper},
        {"ExaminableOnly", interactType::ExaminableOnly},
        {"AudioPlayer", interactType::AudioPlayer},
        {"Lamp", interactType::Lamp},
        {"Door", interactType::Door},
        {"SecurityMonitor", interactType::SecurityMonitor},
        {"WeaponAmmo", interactType::WeaponAmmo},
        {"Weapon", interactType::Weapon},
        {"Consumable", interactType::Consumable},
        {"Backpack", interactType::Backpack},
        {"ClockBomb", interactType::ClockBomb},
        {"NormalBomb", interactType::NormalBomb},
        {"Clock", interactType::Clock},
        {"KeypadButton", interactType::KeypadButton},
        {"PowerGenerator", interactType::PowerGenerator},
        {"PowerControl", interactType::PowerControl},
        {"Dropable", interactType::Dropable},
        {"Interact", interactType::Interact},
        {"Lever", interactType::Lever}};
    c.enumeration<interactType>("interactType", types)
        .enumeration<highlightingType>("highlightingType", {{"None", highlightingType::None},
                                                            {"Material", highlightingType::Material},
                                                            {"Light", highlightingType::Light}});
    c.field("interactableType", &NVX_InteractObject::interactableType)
        .field("ItemName", &NVX_InteractObject::ItemName)
        .field("highlightType", &NVX_InteractObject::highlightType)
        .field("objectMesh", &NVX_InteractObject::objectMesh)
        .field("normalMaterial", &NVX_InteractObject::normalMaterial)
        .field("highlightedMaterial", &NVX_InteractObject::highlightedMaterial)
        .field("highlightingLight", &NVX_InteractObject::highlightingLight)
        .field("raycasted", &NVX_InteractObject::raycasted)
        .field("raycastManager", &NVX_InteractObject::raycastManager)
        .field("ReEnableDuration", &NVX_InteractObject::ReEnableDuration)
        .op("GetPlayer", &NVX_InteractObject::GetPlayer);
}
