#pragma once
// Activates its objects once every watched object is itself active (their parents do not count).
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class EnableWhenAllEnable : public eng::Behaviour {
    ENG_CLASS(EnableWhenAllEnable, eng::Behaviour)
public:
    eng::RefList<eng::GameObject> ToCheck;
    eng::RefList<eng::GameObject> ToEnable;
    bool SelfDestructAfter = false;
    void LateUpdate() override;
};
