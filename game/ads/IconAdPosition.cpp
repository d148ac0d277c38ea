/*
 * Copies the named object's position and rotation once at Start; without such an object the
 * transform stays unchanged.
 */
#include "game/ads/IconAdPosition.h"

#include "engine/scene/Engine.h"

using namespace eng;

void IconAdPosition::Start() {
    if (GameObject* p = Find("IconAdPosition")) {
        transform().SetPosition(p->transform().position());
        transform().SetRotation(p->transform().rotation());
    }
}

ENG_REGISTER(IconAdPosition)
void IconAdPosition::Bind(ClassBuilder<IconAdPosition>&) {}
