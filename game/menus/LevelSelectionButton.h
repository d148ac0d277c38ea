#pragma once
// One level's button: locked, it takes no presses and shows its lock. Selected, it is marked
// (the selection is bound at the start, never searched for a frame).
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class SelectionSceneButtons;

class LevelSelectionButton : public eng::Behaviour {
    ENG_CLASS(LevelSelectionButton, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> Lock;
    eng::Ref<eng::Text> t;
    eng::Ref<eng::GameObject> Selected;   // the highlight of the chosen level
    bool locked = false;

    void LockButton();
    void UnlockButton();
    void Start() override;
    void Update() override;

private:
    eng::Ref<SelectionSceneButtons> selection_;
};
