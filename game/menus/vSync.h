/*
 * Holds the count read last and the Text, found at Start, that displays it.
 */
#pragma once
// Shows the engine's vertical-sync count.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

class vSync : public eng::Behaviour {
    ENG_CLASS(vSync, eng::Behaviour)
public:
    int vSyn = 0;
    eng::Ref<eng::Text> T;
    void Start() override;
    void Update() override;
};
