#pragma once
// The script bridge: the placements as messages to the object that carries the ad initializer.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class AdInitializerJS : public eng::Behaviour {
    ENG_CLASS(AdInitializerJS, eng::Behaviour)
public:
    static inline eng::Ref<eng::GameObject> CurrentgameObject;

    static void ShowStartButtonPressAdd();
    static void ShowGamePlayStartAdd();
    static void ShowGamePausedAdd();
    static void ShowGameCompleteScreenAdd();
    static void ShowGameFaillScreenAdd();
    static void ShowBackToMainMenuScreenAdd();
    static void ShowSelectionScreenEntredAd();
    static void ShowGameStartedAdd();

    void Start() override;
};
