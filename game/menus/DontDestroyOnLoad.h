#pragma once
// Keeps its object (with its whole hierarchy, from the root) through scene changes.
#include "engine/scene/Behaviour.h"

class DontDestroyOnLoad : public eng::Behaviour {
    ENG_CLASS(DontDestroyOnLoad, eng::Behaviour)
public:
    void Awake() override;
};
