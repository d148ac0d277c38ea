#pragma once
// Activates its objects before its first frame.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_ActiveOnStart : public eng::Behaviour {
    ENG_CLASS(NVX_ActiveOnStart, eng::Behaviour)
public:
    eng::RefList<eng::GameObject> ToActiveObjects;
    void Start() override;
};
