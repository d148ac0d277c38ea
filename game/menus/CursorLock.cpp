/*
 * Sets both cursor states once, in Awake; nothing in this class puts them back.
 */
#include "game/menus/CursorLock.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void CursorLock::Awake() {
    Cursor::visible = false;
    Cursor::lockState = CursorLockMode::Locked;
}

ENG_REGISTER(CursorLock)
void CursorLock::Bind(ClassBuilder<CursorLock>&) {}
