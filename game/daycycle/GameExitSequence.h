#pragma once
// The escape begins: the player leaves play, and a clown still alive is taken out and replaced
// by what the scene shows for it (ToEnableIfClownNotDead). From here the level is won, so a kill
// sequence still running ends no day.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class GamePlayController;

class GameExitSequence : public eng::Behaviour {
    ENG_CLASS(GameExitSequence, eng::Behaviour)
public:
    eng::Ref<GamePlayController> Controller;
    eng::RefList<eng::GameObject> ToEnableIfClownNotDead;
    void Start() override;
};
