#pragma once
// Frees the captive before its first frame: a scene frees him by activating this object.
#include "engine/scene/Behaviour.h"
#include "game/puzzles/JinAI.h"

class FreeJin : public eng::Behaviour {
    ENG_CLASS(FreeJin, eng::Behaviour)
public:
    eng::Ref<JinAI> AI;
    void Start() override;
};
