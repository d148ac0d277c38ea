#pragma once
// Puts a fresh copy of an object in its place when the object is destroyed (a breakable that
// comes back, a pick-up that is restocked).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"

class RespawnOnDestroy : public eng::Behaviour {
    ENG_CLASS(RespawnOnDestroy, eng::Behaviour)
public:
    eng::TemplateRef Object;   // what stands in for the destroyed object
    float Duration = 5;        // configured; nothing reads it

    void OnDestroy() override;
};
