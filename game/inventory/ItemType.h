/*
 * Gives each kind of item a fixed number and a name, and lets a class with such a field register
 * the names through one shared template.
 */
#pragma once
// Kinds of inventory items. Scene files store them by name or as their fixed int value.
#include "engine/core/Reflection.h"

// The numbers are part of the stored data: if Key were renumbered, a scene holding 10 would load
// as something else. A new kind therefore takes a free number, such as 12.
enum class ItemType : int {
    NONE = 0,
    Firegun = 1,
    Shotgun = 2,
    Melee = 3,
    FiregunAmmo = 4,
    ShotgunAmmo = 5,
    Flashlight = 6,
    FlashlightBatteries = 7,
    DigitalCamera = 8,
    Consumable = 9,
    Key = 10,
    OnlyExamination = 11,
};

// Every class with an ItemType field binds the names with it.
template <class C>
void BindItemType(eng::ClassBuilder<C>& c) {
    // The table is kept by hand beside the enum, so a new kind needs a line here too. The word
    // template is required because the type of c depends on C.
    c.template enumeration<ItemType>("ItemType", {{"NONE", ItemType::NONE},
                                                  {"Firegun", ItemType::Firegun},
                                                  {"Shotgun", ItemType::Shotgun},
                                                  {"Melee", ItemType::Melee},
                                                  {"FiregunAmmo", ItemType::FiregunAmmo},
                                                  {"ShotgunAmmo", ItemType::ShotgunAmmo},
                                                  {"Flashlight", ItemType::Flashlight},
                                                  {"FlashlightBatteries", ItemType::FlashlightBatteries},
                                                  {"DigitalCamera", ItemType::DigitalCamera},
                                                  {"Consumable", ItemType::Consumable},
                                                  {"Key", ItemType::Key},
                                                  {"OnlyExamination", ItemType::OnlyExamination}});
}
