#pragma once
// The exit: the player walking in completes the level. Only the object named "Player" counts,
// and only the first completion does (the level's outcome stands once decided).
#include "engine/scene/Behaviour.h"

class GameCompleteTrigger : public eng::Behaviour {
    ENG_CLASS(GameCompleteTrigger, eng::Behaviour)
public:
    bool Performed = false;   // set: the trigger does nothing
    void OnTriggerEnter(eng::Collider* other) override;
    void GameCompleted();
};
