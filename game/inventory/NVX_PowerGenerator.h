#pragma once
// A generator the player starts by interaction; while it runs, its power control has power and
// its working effects show.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_PowerControl;

class NVX_PowerGenerator : public eng::Behaviour {
    ENG_CLASS(NVX_PowerGenerator, eng::Behaviour)
public:
    eng::Ref<NVX_PowerControl> powerControl;
    bool isWorking = false;
    eng::RefList<eng::GameObject> not_working_fx;
    eng::RefList<eng::GameObject> working_fx;
    eng::Ref<eng::AudioSource> restoreSound;
    eng::Ref<eng::AudioSource> initialworkingSound;
    eng::Ref<eng::AudioSource> workingSound;

    void interactGenerator();
    void startWorking();
    void stopWorking();

    void Start() override;

private:
    void ShowEffects();
    eng::Sequence RunSounds();
    eng::SequenceHandle sounds_;
};
