#pragma once
// A note in the world: the panel (with a canvas group and an NVX_UIFade) shown while it is read.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_Note : public eng::Behaviour {
    ENG_CLASS(NVX_Note, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> UI_Note;
};
