/*
 * Shows the footprints for a limited time after each lever, and unlocks and works the cage door
 * for the final one. Only the mesh renderers are switched, so the footprint objects themselves
 * stay active.
 */
#include "game/enemy/Liverhandler.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

using namespace eng;

void Liverhandler::Start() { TurnOffFootSteps(); }

void Liverhandler::ShowFootSteps(bool on) {
    for (auto& g : AllFootSteps)
        if (GameObject* step = g.get())
            if (auto* r = step->GetComponent<MeshRenderer>()) r->SetEnabled(on);
}

void Liverhandler::TurnOffFootSteps() { ShowFootSteps(false); }
void Liverhandler::TurnOnFootSteps() { ShowFootSteps(true); }

void Liverhandler::OnLeverTurnOn() {
    // A hiding still pending is dropped first, so the newest lever gets the full time: levers at 0
    // s and 6 s hide the prints at 16 s, not at 10 s.
    CancelInvoke("TurnOffFootSteps");
    TurnOnFootSteps();
    Invoke("TurnOffFootSteps", FootStepsOnDuration);
}

void Liverhandler::FinalLiverTurnOn() {
    NVX_Drawer* cage = CageDoor.get();
    if (!cage) {
        Log::Warning("Liverhandler {}: no CageDoor to open", gameObject().name());
        return;
    }
    // Unlocked first, so that the action finds the cage unlocked.
    cage->UnlockDoor();
    cage->PerformAction();
}

ENG_REGISTER(Liverhandler)
void Liverhandler::Bind(ClassBuilder<Liverhandler>& c) {
    c.field("AllFootSteps", &Liverhandler::AllFootSteps)
        .field("FootStepsOnDuration", &Liverhandler::FootStepsOnDuration)
        .field("CageDoor", &Liverhandler::CageDoor)
        .op("TurnOffFootSteps", &Liverhandler::TurnOffFootSteps)
        .op("TurnOnFootSteps", &Liverhandler::TurnOnFootSteps)
        .op("OnLeverTurnOn", &Liverhandler::OnLeverTurnOn)
        .op("FinalLiverTurnOn", &Liverhandler::FinalLiverTurnOn);
}
