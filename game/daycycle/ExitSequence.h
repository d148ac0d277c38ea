#pragma once
// Chooses the escape: with the captive when he has been freed (and his talk is over), else
// without him. Refreshed at its start and by the captive.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/puzzles/EscapeVariant.h"

class GamePlayController;

class ExitSequence : public eng::Behaviour, public EscapeVariantChooser {
    ENG_CLASS(ExitSequence, eng::Behaviour)
public:
    eng::Ref<GamePlayController> Controller;
    eng::Ref<eng::GameObject> LeaveWithoutJin;
    eng::Ref<eng::GameObject> LeaveWithJin;
    void Start() override;
    void RefreshLeaveSequence() override;
};
