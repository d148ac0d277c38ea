#pragma once
// The pause menu: the "PauseMenu" button opens its panel and halts play, and closes it again.
// Opening it first closes whatever else holds the player (the inventory, a monitor, a note, an
// examined item). It owns the GamePaused flag.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_PauseManager : public eng::Behaviour {
    ENG_CLASS(NVX_PauseManager, eng::Behaviour)
public:
    static inline bool GamePaused = false;

    eng::Ref<eng::GameObject> PausePanel;
    // Off where the gameplay screens read the button and pause through this.
    bool readsPauseKey = true;
    static constexpr const char* kHalt = "Pause";   // one hold with the gameplay pause screen

    void PauseGame();
    void ResumeGame();

    void Start() override;
    void Update() override;

private:
    // Hiding a panel that holds this behaviour would stop it from reading the button.
    bool Holds(const eng::GameObject* g) const;
};
