/*
 * Each Update overwrites both bound fields with the current mouse axes, so they hold the latest
 * reading and not a sum.
 */
#include "game/devtools/MouseMoveTest.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void MouseMoveTest::Update() {
    MouseX = Input::GetAxis("Mouse X");
    MouseY = Input::GetAxis("Mouse Y");
}

ENG_REGISTER(MouseMoveTest)
void MouseMoveTest::Bind(ClassBuilder<MouseMoveTest>& c) {
    c.field("MouseX", &MouseMoveTest::MouseX).field("MouseY", &MouseMoveTest::MouseY);
}
