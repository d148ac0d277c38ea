/*
 * Polls P each frame, holding TimeHalt under kHolder while it is down and releasing that hold on
 * key-up or when disabled.
 */
#include "game/menus/Pause.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/menus/TimeHalt.h"

using namespace eng;

void Pause::Update() {
    if (Input::GetKey(KeyCode::P)) TimeHalt::Freeze(kHolder);
    else if (TimeHalt::Holding(kHolder)) TimeHalt::Release(kHolder);
}

void Pause::OnDisable() {
    if (TimeHalt::Holding(kHolder)) TimeHalt::Release(kHolder);
}

ENG_REGISTER(Pause)
void Pause::Bind(ClassBuilder<Pause>&) {}
