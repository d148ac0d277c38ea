#pragma once
// The first scene: its short animation plays, then the main menu comes, directly.
#include <string>

#include "engine/scene/Behaviour.h"

class TOLVStartLoading : public eng::Behaviour {
    ENG_CLASS(TOLVStartLoading, eng::Behaviour)
public:
    std::string SceneToLoad = "MainMenu";
    float AnimationTime = 1;

    void Start() override;
    void StartLoading();
};
