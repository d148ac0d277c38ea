#pragma once
// A hint in two layouts: the keys and mouse, or the phone's on-screen controls. Whichever the
// player has comes on when the hint does.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class TutorialHint : public eng::Behaviour {
    ENG_CLASS(TutorialHint, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> Desktop;
    eng::Ref<eng::GameObject> Touch;
    void OnEnable() override;
    static bool TouchControlsInUse();   // the on-screen stick is there
};
