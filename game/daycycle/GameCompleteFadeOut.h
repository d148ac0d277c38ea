#pragma once
// The screen fades to black, then the closing sequence (GCSequence) comes on after `Delay`.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_UIFade;

class GameCompleteFadeOut : public eng::Behaviour {
    ENG_CLASS(GameCompleteFadeOut, eng::Behaviour)
public:
    eng::Ref<NVX_UIFade> BlackOut;
    float Delay = 0;
    eng::Ref<eng::GameObject> GCSequence;
    void OnEnable() override;
    void GameCompleteSequence();
};
