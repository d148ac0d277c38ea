#pragma once
// Shows where files the game writes live on this device (the persistent data folder), for
// tools placed in a scene.
#include <string>

#include "engine/scene/Behaviour.h"

class PersistanceStoragePath : public eng::Behaviour {
    ENG_CLASS(PersistanceStoragePath, eng::Behaviour)
public:
    std::string PPath;
    void Start() override;
};
