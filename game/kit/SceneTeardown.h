#pragma once
// Tells an OnDestroy that runs because the scene is being unloaded from one where the game
// destroyed the object. Behaviours that put something new into the scene when destroyed must
// not do it then: the new object would outlive the scene into the next one.
#include "engine/scene/Engine.h"

class SceneTeardown : public eng::EngineSystem {
public:
    explicit SceneTeardown(eng::Engine&) {}
    void SceneUnloading() override { unloading_ = true; }
    void SceneLoaded(const eng::Value&) override { unloading_ = false; }

    // On the current engine.
    static bool InProgress();

private:
    bool unloading_ = false;
};
