#include "game/inventory/NVX_UsableItemId.h"

#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/KitLinks.h"

using namespace eng;

namespace {
// Where each kind keeps its draw clip: the weapon behaviour, its clip player, the clip's name.
struct DrawClip {
    const char* behaviour;
    const char* player;
    const char* clip;
};
constexpr DrawClip kDrawClips[] = {
    {nullptr, nullptr, nullptr},
    {"NVX_FireWeapon", "Animations.weaponAnim", "Animations.anim_Draw"},
    {"NVX_PumpShotgun", "Animations.shotgunAnims", "Animations.anim_Draw"},
    {"NVX_MeleeWeapon", "Animations.AnimationsSource", "Animations.anim_Draw"},
    {"NVX_Flashlight", "Animations.AnimationsSource", "Animations.anim_Draw"},
};
}  // namespace

void NVX_UsableItemId::Start() {
    int k = int(itemType);
    if (k <= 0 || k >= int(std::size(kDrawClips))) return;
    const DrawClip& d = kDrawClips[k];
    Component* weapon = gameObject().GetComponent(d.behaviour);
    if (!weapon) return;
    auto* player = dynamic_cast<ClipPlayer*>(ClipPlayer::AdaptObject(kit::ReadObject(weapon, d.player)));
    Value name;
    if (!player || !kit::Read(weapon, d.clip, name) || name.kind != Value::Kind::String) return;
    drawTime = player->GetClipLength(name.s);
}

ENG_REGISTER(NVX_UsableItemId)
void NVX_UsableItemId::Bind(ClassBuilder<NVX_UsableItemId>& c) {
    c.enumeration<usableItemType>("usableItemType", {{"None", usableItemType::None},
                                                     {"Firegun", usableItemType::Firegun},
                                                     {"Shotgun", usableItemType::Shotgun},
                                                     {"Melee", usableItemType::Melee},
                                                     {"Flashlight", usableItemType::Flashlight}});
    c.field("itemActive", &NVX_UsableItemId::itemActive)
        .field("reloading", &NVX_UsableItemId::reloading)
        .field("drawTime", &NVX_UsableItemId::drawTime)
        .field("itemType", &NVX_UsableItemId::itemType);
}
