#pragma once
// Puts a phone into full-screen immersive mode as the game starts, and again whenever the game
// gets the focus back without having been paused (the system drops the mode when another
// window comes over the game). One per run: it survives scene changes, and a second one, from a
// scene visited again, removes itself. On the desktop the platform has no such mode (see
// ImmersiveMode) and only the bookkeeping runs.
#include "engine/scene/Behaviour.h"

class ImmersiveModeEnabler : public eng::Behaviour {
    ENG_CLASS(ImmersiveModeEnabler, eng::Behaviour)
public:
    static inline bool created = false;
    bool paused = false;
    int applied = 0;   // how often the mode was asked for

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus);
    void OnApplicationPause(bool pause) { paused = pause; }

private:
    void Apply();
    bool owner_ = false;
};
