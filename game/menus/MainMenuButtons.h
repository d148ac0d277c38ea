#pragma once
// The main menu's buttons, and the rate-us dialogue shown on some of the menu's displays.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class MainMenuButtons : public eng::Behaviour {
    ENG_CLASS(MainMenuButtons, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> RateusDialogue;

    void Start() override;
    void StartButtonPressed();
    void MoreAppsButtonClick();
    void MoreAppsCBButtonClick();
    void RateUsButtonClick();
    void PrivacyPolicyButtonPress();
    void FBButtonClick();
    void TwitterButtonClick();
    void GPlusButtonClick();
    void ShowGameCompleteAd();
    void CloseRateUs();
};
