#pragma once
// The closing sequence after the escape: the player and the listed objects go, the closing
// scenery is created, and after `Duration` the last objects come on and the completion-screen
// ad is requested. Coming into play decides the level as completed.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

class GameCompleteSequence : public eng::Behaviour {
    ENG_CLASS(GameCompleteSequence, eng::Behaviour)
public:
    eng::RefList<eng::GameObject> ObjectsToDestroy;
    std::vector<eng::TemplateRef> ObjectstoInitiate;
    eng::RefList<eng::GameObject> ObjectstoEnableAfterDuration;
    float Duration = 0;
    void OnEnable() override;
    void EnableAfter();
};
