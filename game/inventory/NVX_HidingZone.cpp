/*
 * Tells the player's hiding component when the player enters or leaves the trigger, with the same
 * ShowGUI both ways so that an icon faded in is also faded out.
 */
#include "game/inventory/NVX_HidingZone.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "game/inventory/NVX_Hiding.h"

using namespace eng;

void NVX_HidingZone::GetPlayer() { Player = Find("Player"); }

void NVX_HidingZone::Start() { GetPlayer(); }

NVX_Hiding* NVX_HidingZone::PlayerHiding(Collider* other) {
    if (!other || !other->gameObject().CompareTag("Player")) return nullptr;
    // The handle is empty when the lookup at start found nobody or that player is gone, so the
    // search is made again at the moment of contact.
    if (!Player) GetPlayer();
    return Player ? Player->GetComponent<NVX_Hiding>() : nullptr;
}

void NVX_HidingZone::OnTriggerEnter(Collider* other) {
    if (NVX_Hiding* h = PlayerHiding(other)) h->OnHide(ShowGUI);
}

void NVX_HidingZone::OnTriggerExit(Collider* other) {
    if (NVX_Hiding* h = PlayerHiding(other)) h->OffHide(ShowGUI);
}

ENG_REGISTER(NVX_HidingZone)
void NVX_HidingZone::Bind(ClassBuilder<NVX_HidingZone>& c) {
    c.field("Player", &NVX_HidingZone::Player)
        .field("ShowGUI", &NVX_HidingZone::ShowGUI)
        .op("GetPlayer", &NVX_HidingZone::GetPlayer);
}
