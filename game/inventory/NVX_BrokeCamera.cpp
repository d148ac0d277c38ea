/*
 * Sets a broken flag on the digital camera of a player who enters the trigger while using it.
 */
#include "game/inventory/NVX_BrokeCamera.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "game/kit/NVX_DigitalCamera.h"

using namespace eng;

void NVX_BrokeCamera::GetPlayer() { Player = Find("Player"); }
void NVX_BrokeCamera::OnEnable() { GetPlayer(); }
// Looked up here as well as in OnEnable, so a player who was not there to be found at enabling
// gets a second chance.
void NVX_BrokeCamera::Start() { GetPlayer(); }

void NVX_BrokeCamera::OnTriggerEnter(Collider* other) {
    if (!other->gameObject().CompareTag("Player")) return;
    // Without a bound player, the object that walked in stands in for it; the tag test above has
    // already shown it is one.
    GameObject* player = Player.get() ? Player.get() : &other->gameObject();
    auto* camera = player->GetComponentInChildren<NVX_DigitalCamera>(true);
    if (camera && camera->usingCamera && !camera->BrokeIt) camera->BrokeIt = true;
}

ENG_REGISTER(NVX_BrokeCamera)
void NVX_BrokeCamera::Bind(ClassBuilder<NVX_BrokeCamera>& c) {
    c.field("Player", &NVX_BrokeCamera::Player).op("GetPlayer", &NVX_BrokeCamera::GetPlayer);
}
