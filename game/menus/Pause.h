#pragma once
// Any scene's freeze frame: play stops dead (time scale 0) while P is held. The freeze is a
// hold of the halting screens' one rule, let go when P comes up, so it never leaves play
// stopped after the key, nor restarts play behind a halting screen.
#include "engine/scene/Behaviour.h"

class Pause : public eng::Behaviour {
    ENG_CLASS(Pause, eng::Behaviour)
public:
    static constexpr const char* kHolder = "PauseKey";
    void Update() override;
    void OnDisable() override;
};
