#pragma once
// The pause menu. It owns the GamePaused flag; the menu's panels and quality controls hang
// off this class.
#include "engine/scene/Behaviour.h"

class NVX_PauseManager : public eng::Behaviour {
    ENG_CLASS(NVX_PauseManager, eng::Behaviour)
public:
    static inline bool GamePaused = false;

    void Start() override;
};
