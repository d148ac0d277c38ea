/*
 * Keeps a single enabler for the run: the first to awake sets the shared created flag, outlives
 * scene changes and enters immersive mode, while later ones destroy their own objects. The mode is
 * entered again when focus returns, unless paused.
 */
#include "game/menus/ImmersiveModeEnabler.h"

#include "engine/platform/ImmersiveMode.h"
#include "engine/scene/Engine.h"

using namespace eng;

void ImmersiveModeEnabler::Awake() {
    if (created) {
        Destroy(&gameObject());
        return;
    }
    created = true;
    // Marks the survivor; without it, a duplicate's OnDestroy would clear created and let a second
    // enabler in.
    owner_ = true;
    Engine::Current().DontDestroyOnLoad(&gameObject());
    Apply();
}

// The run's one enabler gone (its engine shut down), the next engine's first one takes over.
void ImmersiveModeEnabler::OnDestroy() {
    if (owner_) created = false;
}

void ImmersiveModeEnabler::OnApplicationFocus(bool focus) {
    if (focus && !paused && owner_) Apply();
}

void ImmersiveModeEnabler::Apply() {
    ++applied;
    ImmersiveMode::Enter();
}

ENG_REGISTER(ImmersiveModeEnabler)
void ImmersiveModeEnabler::Bind(ClassBuilder<ImmersiveModeEnabler>& c) {
    c.field("paused", &ImmersiveModeEnabler::paused)
        .field("applied", &ImmersiveModeEnabler::applied)
        .op("OnApplicationFocus", &ImmersiveModeEnabler::OnApplicationFocus)
        .op("OnApplicationPause", &ImmersiveModeEnabler::OnApplicationPause);
}
