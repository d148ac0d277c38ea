#pragma once
// The video network's service object: one instance across scenes.
#include "engine/scene/Behaviour.h"

class StageSingleton : public eng::Behaviour {
    ENG_CLASS(StageSingleton, eng::Behaviour)
public:
    // The existing instance, else the first in the scene, else a new object carrying one.
    static StageSingleton* Instance();
    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<StageSingleton> instance_;
    bool duplicate_ = false;
};
