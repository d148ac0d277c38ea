/*
 * Keeps one object alive across scenes: the first to wake claims the shared reference, and a later
 * one destroys its own object.
 */
#include "game/ads/StageSingleton.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

using namespace eng;

StageSingleton* StageSingleton::Instance() {
    if (StageSingleton* s = instance_.get()) return s;
    // An object whose Awake has not run yet is not in instance_, so the scene is searched before
    // another is made.
    if (auto* s = FindObjectOfType<StageSingleton>()) return s;
    GameObject* g = Engine::Current().CreateObject("StageSingleton");
    return g->AddComponent<StageSingleton>();
}

void StageSingleton::Awake() {
    if (StageSingleton* s = instance_.get(); s && s != this) {
        duplicate_ = true;
        Destroy(&gameObject());
        return;
    }
    Log::Info("This Will Get Called One Time Only, No Matter What Happens");
    instance_ = this;
    DontDestroyOnLoad(&gameObject());
}

void StageSingleton::OnDestroy() {
    // A duplicate's end must not clear the survivor's reference.
    if (!duplicate_ && instance_.get() == this) instance_.reset();
}

ENG_REGISTER(StageSingleton)
void StageSingleton::Bind(ClassBuilder<StageSingleton>&) {}
