/*
 * Turns clicks into a held virtual button. DidPressed flips press, passes the change to the
 * scripted input, and has Faces redraw the two objects from press.
 */
#include "game/puzzles/TogglePressState.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace eng;

void TogglePressState::Start() {
    if (!Handler) Handler = gameObject().GetComponent<TouchButton>();
    if (!Handler) Log::Warning("TogglePressState {}: no TouchButton naming the virtual button", gameObject().name());
    Faces();
}

void TogglePressState::Faces() {
    // Pressed is the object visible while press is false, and UnPressed the one visible while it
    // is true.
    if (GameObject* p = Pressed.get()) p->SetActive(!press);
    if (GameObject* u = UnPressed.get()) u->SetActive(press);
}

// Without a Handler the state and the faces still change, but no virtual button is touched.
void TogglePressState::DidPressed() {
    TouchButton* h = Handler.get();
    if (press) {
        if (h) Input::Script().Release(h->button);
        press = false;
    } else {
        if (h) Input::Script().Press(h->button);
        press = true;
    }
    Faces();
}

ENG_REGISTER(TogglePressState)
void TogglePressState::Bind(ClassBuilder<TogglePressState>& c) {
    c.field("Handler", &TogglePressState::Handler)
        .field("Pressed", &TogglePressState::Pressed)
        .field("UnPressed", &TogglePressState::UnPressed)
        .field("press", &TogglePressState::press)
        .op("DidPressed", &TogglePressState::DidPressed);
}
