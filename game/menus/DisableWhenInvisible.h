#pragma once
// A fading panel takes presses only while it can be seen at all: its canvas group blocks input
// exactly when its alpha is not 0.
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasGroup.h"

class DisableWhenInvisible : public eng::Behaviour {
    ENG_CLASS(DisableWhenInvisible, eng::Behaviour)
public:
    eng::Ref<eng::CanvasGroup> Group;
    void Start() override;
    void Update() override;
};
