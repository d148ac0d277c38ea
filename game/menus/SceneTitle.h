#pragma once
// What the window's title calls this scene (a term, shown in the current language).
#include <string>

#include "engine/scene/Behaviour.h"

class SceneTitle : public eng::Behaviour {
    ENG_CLASS(SceneTitle, eng::Behaviour)
public:
    std::string title;
    void Start() override;
    void Update() override;

private:
    uint64_t revision_ = 0;
};
