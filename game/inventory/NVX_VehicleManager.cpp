/*
 * Switches between the player on foot and the vehicle in use. The trigger callbacks keep
 * OnTrigger, Update combines it with onCar when E is released, and SetInside flips the two sets of
 * objects together. GetPlayer supplies the player and canvas references that SetInside needs.
 */
#include "game/inventory/NVX_VehicleManager.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"

using namespace eng;

void NVX_VehicleManager::GetPlayer() {
    // The player is put away while inside: keep the one we have rather than lose him.
    if (!onCar || !Player) Player = Find("Player");
    if (!Canvas) Canvas = Find("Canvas");
}
void NVX_VehicleManager::OnEnable() { GetPlayer(); }

void NVX_VehicleManager::Start() {
    GetPlayer();
    for (auto& g : UsedGameObjects)
        if (GameObject* o = g.get()) o->SetActive(false);
}

void NVX_VehicleManager::SetInside(bool inside) {
    for (auto& g : UsedGameObjects)
        if (GameObject* o = g.get()) o->SetActive(inside);
    for (auto& b : UsedScripts)
        if (Behaviour* s = b.get()) s->SetEnabled(inside);
    if (GameObject* p = Player.get()) p->SetActive(!inside);
    if (GameObject* c = Canvas.get()) c->SetActive(!inside);
    // The box goes off with the player inside and comes back when he gets out.
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(!inside);
    onCar = inside;
}

void NVX_VehicleManager::Update() {
    if (!Input::GetKeyUp(KeyCode::E)) return;
    if (OnTrigger && !onCar) {
        // Getting out requires OnTrigger to be false, so it is cleared here rather than left to an
        // exit callback from a player who is about to be deactivated.
        OnTrigger = false;
        SetInside(true);
    } else if (onCar && !OnTrigger) {
        SetInside(false);
        // Without a spawnPlayer the player's pose is not touched here and he is only reactivated.
        if (GameObject* p = Player.get(); p && spawnPlayer)
            p->transform().SetPositionAndRotation(spawnPlayer->transform().position(), spawnPlayer->transform().rotation());
    }
}

void NVX_VehicleManager::OnTriggerEnter(Collider* other) {
    if (other->gameObject().CompareTag("Player")) OnTrigger = true;
}
void NVX_VehicleManager::OnTriggerExit(Collider* other) {
    if (other->gameObject().CompareTag("Player")) OnTrigger = false;
}

ENG_REGISTER(NVX_VehicleManager)
void NVX_VehicleManager::Bind(ClassBuilder<NVX_VehicleManager>& c) {
    c.field("UsedGameObjects", &NVX_VehicleManager::UsedGameObjects)
        .field("UsedScripts", &NVX_VehicleManager::UsedScripts)
        .field("spawnPlayer", &NVX_VehicleManager::spawnPlayer)
        .field("onCar", &NVX_VehicleManager::onCar)
        .field("OnTrigger", &NVX_VehicleManager::OnTrigger)
        .field("Player", &NVX_VehicleManager::Player)
        .field("Canvas", &NVX_VehicleManager::Canvas)
        .op("GetPlayer", &NVX_VehicleManager::GetPlayer);
}
