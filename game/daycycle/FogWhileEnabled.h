#pragma once
// The scene's fog, its own while it is enabled: the house's fog hides everything 17 m off, which
// is right indoors and leaves the garden black under an outdoor view (the roof in the opening and
// in the escape). Disabled or destroyed, it puts back the fog it found. It takes over from its
// first frame on, not at its creation: a scene's own fog is set only after its objects are made.
#include "engine/core/Value.h"
#include "engine/scene/Behaviour.h"

class FogWhileEnabled : public eng::Behaviour {
    ENG_CLASS(FogWhileEnabled, eng::Behaviour)
public:
    eng::Color fogColor{0.13f, 0.15f, 0.21f, 1};
    float fogStartDistance = 10;
    float fogEndDistance = 80;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    bool started_ = false, applied_ = false;
    eng::Color savedColor_;
    float savedStart_ = 0, savedEnd_ = 0;
};
