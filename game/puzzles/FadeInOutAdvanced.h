#pragma once
// A panel that fades in and out a set number of times (at least once), then stays out or goes.
#include "engine/scene/Behaviour.h"
#include "game/inventory/NVX_UIFade.h"

class FadeInOutAdvanced : public eng::Behaviour {
    ENG_CLASS(FadeInOutAdvanced, eng::Behaviour)
public:
    float StartDelay = 1;
    float VisibleDuration = 2;
    float FadeDuration = 1;
    eng::Ref<NVX_UIFade> Fade;
    bool SelfDestructAfter = false;
    int Count = 0;
    int currentCount = 0;

    void FadeInOut();
    void FadeOutIn();
    void Start() override;
};
