/*
 * Redraws the beam every frame as a two-point line from the object to the raycast's hit, so it
 * follows movement of the object and of whatever blocks it.
 */
#include "game/puzzles/Laser.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void Laser::Start() {
    if (!lr) lr = gameObject().GetComponent<LineRenderer>();
    if (!lr) Log::Warning("Laser {}: no line renderer to draw the beam", gameObject().name());
}

void Laser::Update() {
    LineRenderer* line = lr.get();
    if (!line) return;
    const Vec3 from = transform().position(), dir = transform().forward();
    RaycastHit hit;
    const Vec3 to = Physics::Raycast(from, dir, hit) ? hit.point : from + dir * kMissLength;
    // Both points are world positions; read as local ones, they would be moved by the object's
    // transform again.
    line->useWorldSpace = true;
    line->SetPositions({from, to});
}

ENG_REGISTER(Laser)
void Laser::Bind(ClassBuilder<Laser>& c) { c.field("lr", &Laser::lr); }
